/*
 * Works out the whole recipe of a glass card from one Input, with no state kept between calls. The
 * light flag picks the backing colour and the strength of the white sheens, intensity drives only
 * the base, and the glow's colour and amount reach the rim, the edge and the glow shadow.
 */
#include "ui/GlassStyle.h"

#include "ui/ColorOpacity.h"

namespace {

QColor white(double opacity) {
    return QColor::fromRgbF(1, 1, 1, float(opacity));
}

const QColor clear = Qt::transparent;
const QColor pink = QColor::fromRgbF(0.95f, 0.38f, 0.85f);
const QColor cyan = QColor::fromRgbF(0.38f, 0.88f, 1.0f);

} // namespace

QColor GlassStyle::naliaGold() {
    static const QColor gold = QColor::fromRgbF(1.0f, 0.84f, 0.45f);
    return gold;
}

GlassStyle GlassStyle::make(const Input &input) {
    const bool light = input.light;
    const auto pick = [light](double lightValue, double darkValue) {
        return light ? lightValue : darkValue;
    };
    const QColor backing = light ? QColor(Qt::white) : QColor(Qt::black);
    const double g = input.intensity;

    GlassStyle style;
    style.material = light ? white(0.34) : QColor::fromRgbF(0.05f, 0.04f, 0.08f, 0.42f);
    // More intensity makes the backing denser: at the default 0.55 its opacities are about 0.19 at
    // the first stop and 0.39 at the last.
    style.base = {{0, withOpacity(backing, 0.06 + 0.24 * g)},
                  {1, withOpacity(backing, 0.16 + 0.42 * g)}};
    style.tintWash = withOpacity(input.tint, 0.16);
    style.topSheen = {{0, white(pick(0.62, 0.30))}, {0.28, white(pick(0.18, 0.08))}, {0.55, clear}};
    style.cornerSheen = {{0, clear}, {0.65, clear}, {1, white(pick(0.08, 0.04))}};
    const QColor rimPink = withOpacity(pink, pick(0.30, 0.18));
    // The first and last stops match, so the sweep closes without a seam.
    style.rim = {{0, rimPink},
                 {0.25, white(pick(0.80, 0.42))},
                 {0.5, withOpacity(cyan, pick(0.28, 0.16))},
                 {0.75, withOpacity(input.glow, 0.20)},
                 {1, rimPink}};
    style.edge = {{0, white(0.72)},
                  {1 / 3.0, withOpacity(naliaGold(), 0.28)},
                  {2 / 3.0, withOpacity(input.glow, 0.42)},
                  {1, white(0.14)}};
    // A glow amount of 0 gives opacity 0 and radius 12, an amount of 1 gives 0.85 and 30.
    style.glowShadow = {withOpacity(input.glow, 0.85 * input.glowAmount),
                        12 + 18 * input.glowAmount, QPointF(0, 4)};
    style.dropShadow = {QColor::fromRgbF(0, 0, 0, 0.28f), 16, QPointF(0, 10)};
    return style;
}
