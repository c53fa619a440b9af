#pragma once

#include "characters/FigureLayer.h"
#include "characters/StageMark.h"
#include "characters/StageStamp.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QTransform>

class QPainter;

// One frame of the stage taken apart into the layers the scene graph composes, back to front.
// The pictures are the renderer's own and are made again only when what they show changes;
// everything that moves from frame to frame is a transform or a small light.
struct StageLayers {
    // The darkened edges: clear inside `clearRadius` of the centre, then darkening evenly to
    // `edge` at `outerRadius` (beyond the stage's corners).
    struct Vignette {
        QPointF centre;
        double clearRadius = 0;
        double outerRadius = 0;
        QColor edge;
    };

    QImage backdrop;               // the soft layers and the aura, at the stage's resolution
    QList<StageMark> stars;        // drawn over the backdrop
    FigureLayer::Composite figure; // the character with its shadows
    QTransform figureTransform;    // maps the figure's pixels onto the stage
    QList<StageMark> glints;       // on the portrait's frame, their light added
    QTransform glintTransform;     // maps the portrait's frame onto the stage
    QImage spinner;                // while no picture stands on the stage
    QRectF spinnerRect;
    QList<StageMark> sparkles; // on the stage, their light added
    Vignette vignette;         // over everything

    // A light whose colour adds to what is below, with the picture a glow dot is drawn from.
    struct Light {
        StageMark mark;
        QImage dot; // none for other shapes
    };

    // The same for a scene graph that composes pictures only: the stars as stamps, the glints
    // (in the portrait's frame) and sparkles with their pictures, and the vignette as a picture.
    // Empty otherwise.
    QList<StageStamp> starStamps;
    QList<Light> glintLights;
    QList<Light> sparkleLights;
    QImage vignettePicture;

    // The backdrop, the figure and the vignette of a stage of `size` points, without the small
    // lights: what lies under glass that blurs it.
    void paintPictures(QPainter &painter, QSizeF size) const;
};
