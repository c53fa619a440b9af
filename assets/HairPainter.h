#pragma once

#include "CharacterStyle.h"

#include <QPainterPath>

class QPainter;

// Draws a character's hair: the mass behind the head, the front that frames the face, and any
// beard or stubble.
class HairPainter {
public:
    HairPainter(const CharacterStyle &style, const QPainterPath &head);

    void paintBack(QPainter &painter) const;
    void paintFront(QPainter &painter) const;
    void paintFacialHair(QPainter &painter) const;

private:
    QPainterPath backShape() const;
    QPainterPath frontShape() const;
    // Everything below the hairline: the part of the head the front hair leaves free.
    QPainterPath faceOpening(const QPainterPath &hairline) const;

    void fillHair(QPainter &painter, const QPainterPath &shape) const;
    void paintCurlHighlights(QPainter &painter) const;
    void paintStrands(QPainter &painter, const QPainterPath &clip) const;
    void paintCoils(QPainter &painter, const QPainterPath &cap) const;
    void paintSweatband(QPainter &painter) const;
    void paintBeard(QPainter &painter) const;
    void paintStubble(QPainter &painter) const;
    // The head below `top`.
    QPainterPath lowerFace(qreal top) const;

    CharacterStyle m_style;
    QPainterPath m_head;
};
