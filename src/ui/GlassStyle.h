#pragma once

#include <QColor>
#include <QGradientStops>
#include <QPointF>

// The numbers of one glass card: its fills, borders and shadows for an appearance, a glass
// intensity, a tint, a glow colour and a glow amount. A value: the card draws from it and tests
// read it, so the recipe lives here once.
struct GlassStyle {
    // What a card is drawn for.
    struct Input {
        bool light = false;
        double intensity = 0.55; // the glass setting, 0 to 1
        QColor tint = Qt::transparent;
        QColor glow = Qt::transparent;
        double glowAmount = 0;
    };

    // A blurred copy of the card's outline, drawn around it; the radius is the blur's.
    struct Shadow {
        QColor color;
        double radius;
        QPointF offset;
    };

    // The gold of highlights, section titles, active icons and borders.
    static QColor naliaGold();
    static GlassStyle make(const Input &input);

    QColor material;            // stands for the frosted material behind everything
    QGradientStops base;        // top-leading to bottom-trailing
    QColor tintWash;            // laid flat over the base
    QGradientStops topSheen;    // top to bottom
    QGradientStops cornerSheen; // top-leading to bottom-trailing
    // The rim's sweep, clockwise from the trailing side, around the top-leading corner.
    QGradientStops rim;
    QGradientStops edge; // top-leading to bottom-trailing
    Shadow glowShadow;
    Shadow dropShadow;

    // The rim is stroked inside the outline inset by rimInset, the edge inside the outline.
    static constexpr double rimInset = 0.5;
    static constexpr double rimWidth = 0.8;
    static constexpr double edgeWidth = 1.0;
};
