#pragma once

#include "characters/StageMark.h"

#include <QImage>
#include <QRectF>

class GlowSprites;

// A small light of the stage as a picture placed at a rectangle with an opacity, for a scene
// graph that composes pictures only. The picture is one per colour and shape and is kept, so
// a light that twinkles or moves changes only its rectangle and opacity.
struct StageStamp {
    QImage image;
    QRectF rect;
    double opacity = 1;

    static StageStamp of(const StageMark &mark, GlowSprites &sprites);
};
