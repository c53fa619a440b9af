#pragma once

#include "characters/ArtFrame.h"
#include "characters/SparkleParticle.h"
#include "characters/StageBackground.h"
#include "core/LiveState.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <optional>

// Everything one frame of the character stage shows, as plain values: the renderer draws a
// scene at a clock value and reads nothing else, so the window, the snapshot, the benchmarks
// and the tests all draw the same pixels from the same scene.
struct StageScene {
    StageBackground background;
    QColor mood; // the aura's and sparkles' colour: listening blue, else the mood's accent
    LiveState liveState = LiveState::idle;
    double level = 0; // loudness, 0 to 1
    bool aura = true;
    bool sparkles = true;      // whether the sparkle field is drawn
    bool glints = false;       // whether the picture carries the jewellery glints
    bool isLight = false;      // the light appearance: a lighter vignette
    bool compact = false;      // a smaller figure in close-up, for small hosts
    double characterScale = 1; // the settings' figure size, 0.6 to 1.6
    double characterX = 0;     // the settings' placement, -1 to 1 (0.3 of the stage per unit)
    double characterY = 0;
    double wideAmount = 0;            // 0 in close-up, 1 on the wide stage, between while gliding
    QPointF mouseOffset;              // pointer parallax, in points
    double pulse = 0;                 // tap pulse, 0 at rest, 1 at its peak
    std::optional<ArtFrame> portrait; // none: a spinner stands in
    std::optional<ArtFrame> outgoing; // the picture being faded out, while cross-fading
    double fadeIn = 1; // the portrait's opacity while cross-fading; the outgoing has the rest
    QList<SparkleParticle> particles;

    // Non-finite values take their defaults and the others are clamped to their ranges.
    StageScene sanitized() const;
};
