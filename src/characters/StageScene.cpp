/*
 * Returns a copy of a scene whose numbers are fit to draw; the scene itself is not changed, and
 * colours, pictures and particles are copied as they are.
 */
#include "characters/StageScene.h"

#include <cmath>

namespace {

double finiteOr(double value, double fallback) {
    return std::isfinite(value) ? value : fallback;
}

// The finite check comes first because NaN compares false with both bounds and would pass through
// std::clamp unchanged.
double clamped(double value, double fallback, double low, double high) {
    return std::clamp(finiteOr(value, fallback), low, high);
}

} // namespace

StageScene StageScene::sanitized() const {
    StageScene scene = *this;
    scene.level = clamped(level, 0, 0, 1);
    scene.characterScale = clamped(characterScale, 1, 0.6, 1.6);
    scene.characterX = clamped(characterX, 0, -1, 1);
    scene.characterY = clamped(characterY, 0, -1, 1);
    scene.wideAmount = clamped(wideAmount, 0, 0, 1);
    scene.mouseOffset = QPointF(finiteOr(mouseOffset.x(), 0), finiteOr(mouseOffset.y(), 0));
    scene.pulse = clamped(pulse, 0, -1, 2);
    scene.fadeIn = clamped(fadeIn, 1, 0, 1);
    return scene;
}
