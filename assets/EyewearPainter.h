#pragma once

#include "CharacterStyle.h"

#include <QPainterPath>

class QPainter;

// Draws a character's glasses over the eyes: gold aviators with tinted lenses, round gold frames
// or geometric hexagons.
class EyewearPainter {
public:
    explicit EyewearPainter(const CharacterStyle &style);

    void paint(QPainter &painter) const;

private:
    QPainterPath lens(qreal side) const;
    void paintLensGlass(QPainter &painter, const QPainterPath &lens) const;
    void paintBridge(QPainter &painter) const;

    CharacterStyle m_style;
};
