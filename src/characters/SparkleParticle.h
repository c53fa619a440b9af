#pragma once

#include <QList>
#include <QUuid>

// One light of the stage's sparkle field. Positions are fractions of the stage; the drawing
// moves it by the stage clock, so a particle never changes once made.
struct SparkleParticle {
    QUuid id;               // identity only, never drawn
    double x = 0;           // horizontal home, 0 to 0.99 of the width
    double y = 0;           // vertical start, 0 to 0.99 of the height
    double baseSize = 0;    // glow radius scale in points
    double speed = 0;       // rise and twinkle rate factor
    double phaseOffset = 0; // radians

    // The 38 particles of the field, in drawing order; the same on every call but for the ids.
    static QList<SparkleParticle> makeParticles();
};
