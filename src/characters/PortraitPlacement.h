#pragma once

#include <QPointF>
#include <QSizeF>
#include <QTransform>

struct StageScene;

// Where the character's picture stands on the stage at one moment: its frame (the picture's
// aspect, at most 110 % of the stage's width), and the breathing, bob, sway, tilt, talk and
// tap motion about the frame's bottom centre.
struct PortraitPlacement {
    QSizeF frame;        // w x h
    QPointF centre;      // the frame's centre on the stage, before tilt and scale
    double rotation = 0; // degrees clockwise, about the bottom centre
    double scale = 1;    // about the bottom centre
    double bob = 0;      // the bounce height, which also lengthens the shadow

    // Maps the frame's own coordinates (0, 0, w, h) onto the stage.
    QTransform transform() const;

    static PortraitPlacement place(QSizeF stage, QSizeF picture, const StageScene &scene, double t);
};
