#pragma once

#include "CharacterStyle.h"
#include "ExpressionFace.h"

#include <QImage>
#include <QPainterPath>

class QPainter;

// Draws one character as a head-and-shoulders portrait on a transparent square: hair, body and
// outfit, head, the expression's face, glasses and jewellery, back to front.
class CharacterPainter {
public:
    explicit CharacterPainter(const CharacterStyle &style);

    const CharacterStyle &style() const { return m_style; }

    QImage portrait(Expression expression, int frame, int size) const;
    // The legacy wide-stage picture: the same figure framed on a wider canvas.
    QImage widePortrait(Expression expression, int frame, int height) const;
    // Paints in canvas units (a 1000 × 1000 square, the figure's bottom on its lower edge).
    void paint(QPainter &painter, Expression expression, int frame) const;

    QPainterPath headPath() const;

private:
    void paintNeck(QPainter &painter) const;
    void paintEars(QPainter &painter) const;
    void paintHead(QPainter &painter) const;
    void paintFreckles(QPainter &painter) const;

    CharacterStyle m_style;
};
