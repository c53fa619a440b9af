/*
 * Turns the stage clock and the scene's inputs into the picture's size, position and tilt, and
 * those into a matrix. The frame's height is settled first, since the width and centre follow from
 * it. The motion is built from sines of t, so equal inputs give an equal pose.
 */
#include "characters/PortraitPlacement.h"

#include "characters/StageScene.h"

#include <cmath>

QTransform PortraitPlacement::transform() const {
    const double w = frame.width();
    const double h = frame.height();
    QTransform transform;
    // The last call acts on a point first: the bottom centre moves to the origin, is scaled and
    // tilted there, then goes to its place, so neither shifts it.
    transform.translate(centre.x() - w / 2, centre.y() - h / 2);
    transform.translate(w / 2, h);
    transform.scale(scale, scale);
    transform.rotate(rotation);
    transform.translate(-w / 2, -h);
    return transform;
}

PortraitPlacement PortraitPlacement::place(QSizeF stage, QSizeF picture, const StageScene &scene,
                                           double t) {
    const double stageWidth = stage.width();
    const double stageHeight = stage.height();
    const double aspect = picture.width() / std::max(picture.height(), 1.0);
    const double closeFactor = scene.compact ? 0.8 : 0.97;
    const double factor = closeFactor + (0.86 - closeFactor) * scene.wideAmount;
    const double baseHeight = scene.characterScale * factor * stageHeight;
    // On a 400 x 800 stage, aspect 0.75 and height 776 would be 582 wide, over the 440 allowed, so
    // the height becomes 440 / 0.75, about 587.
    const double h =
        aspect * baseHeight <= 1.1 * stageWidth ? baseHeight : 1.1 * stageWidth / aspect;
    const double talk = scene.liveState == LiveState::speaking ? scene.level : 0.0;

    PortraitPlacement placement;
    placement.frame = QSizeF(aspect * h, h);
    placement.scale = 1 + 0.005 * std::sin(1.3 * t) + 0.008 * talk + 0.025 * scene.pulse;
    placement.bob = 5.5 * std::abs(std::sin(1.25 * t));
    const double dx = 2.5 * std::sin(0.5 * t) + 1.2 * std::cos(0.31 * t) +
                      0.5 * scene.mouseOffset.x() + 0.3 * scene.characterX * stageWidth;
    const double dy = 1.8 * std::sin(1.3 * t) - placement.bob - 3.5 * talk +
                      0.3 * scene.mouseOffset.y() - 0.25 * scene.characterY * stageHeight;
    placement.rotation =
        0.7 * std::sin(0.7 * t) + 0.6 * talk * std::sin(6 * t) + 1.5 * scene.characterX;
    // With dy at 0 the frame's bottom edge lies 6 below the stage's.
    placement.centre = QPointF(stageWidth / 2 + dx, stageHeight - h / 2 + 6 + dy);
    return placement;
}
