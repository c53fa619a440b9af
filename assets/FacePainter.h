#pragma once

#include "CharacterStyle.h"
#include "ExpressionFace.h"

class QPainter;

// Draws the features that change with the expression: eyes, brows, nose, mouth and the marks
// around the face (tears, blush, hearts…), in the canvas units of the character painter.
class FacePainter {
public:
    static constexpr qreal kEyeY = 432;
    static constexpr qreal kEyeSpacing = 74;
    static constexpr qreal kBrowY = 368;
    static constexpr qreal kMouthY = 560;

    explicit FacePainter(const CharacterStyle &style);

    void paintFeatures(QPainter &painter, const ExpressionFace &face, int frame) const;
    void paintMarks(QPainter &painter, const ExpressionFace &face) const;

private:
    void paintEye(QPainter &painter, const EyeState &eye, qreal side) const;
    void paintOpenEye(QPainter &painter, const EyeState &eye, qreal side) const;
    void paintClosedEye(QPainter &painter, const EyeState &eye, qreal side) const;
    void paintHeartEye(QPainter &painter, qreal side) const;
    void paintBrow(QPainter &painter, const BrowState &brow, qreal side) const;
    void paintNose(QPainter &painter) const;
    void paintMouth(QPainter &painter, const MouthState &mouth) const;
    void paintClosedMouth(QPainter &painter, const MouthState &mouth) const;
    void paintOpenMouth(QPainter &painter, const MouthState &mouth) const;
    void paintBlush(QPainter &painter, bool strong) const;
    void paintTears(QPainter &painter, const ExpressionFace &face) const;
    void paintFloatingMarks(QPainter &painter, const ExpressionFace &face) const;

    QColor lineColour() const;

    CharacterStyle m_style;
};
