#pragma once

#include <QColor>
#include <QPointF>

// One small light of the stage at one moment: a star of the backdrop, a sparkle, a glint. The
// painter draws it with a brush or a sprite, the scene graph as a few triangles; both read the
// same list, so the two pictures agree.
struct StageMark {
    enum class Shape {
        disc,            // a solid disc
        glowDot,         // the colour at the centre fading evenly to clear at the radius
        fourPointedStar, // StagePaint::fourPointedStar
    };
    Shape shape = Shape::disc;
    QPointF centre;
    double radius = 0;
    QColor colour; // its opacity included
};
