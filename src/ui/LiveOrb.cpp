/*
 * Draws a glowing orb from layers worked out anew for each painting. layers() depends only on its
 * arguments, so no animation state passes from one frame to the next. paintSpilled() feeds it the
 * current fields and now(), then paints from back to front: two glows, the light blobs, the core
 * and two borders. spill() has to leave room for the widest glow.
 */
#include "ui/LiveOrb.h"

#include "ui/ColorOpacity.h"

#include <QPainter>
#include <cmath>

namespace {

QColor tintOf(LiveOrb::State state, const QColor &accent) {
    switch (state) {
    case LiveOrb::State::listening:
        return QColor::fromRgbF(0.3f, 0.85f, 1.0f);
    case LiveOrb::State::thinking:
        return QColor::fromRgbF(0.7f, 0.5f, 1.0f);
    case LiveOrb::State::speaking:
        return accent;
    case LiveOrb::State::idle:
        break;
    }
    return QColor::fromRgbF(1, 1, 1, 0.7f);
}

// A disc of that radius blurred by `blur` (a Gaussian of half that radius), as a radial
// gradient of its blurred profile.
void blurredDisc(QPainter &painter, const QPointF &centre, double radius, double blur,
                 const QColor &color) {
    // The floor keeps a blur of 0 from dividing by zero below.
    const double sigma = std::max(blur / 2, 0.01);
    // Three deviations out the cover has dropped from 0.5 at the disc's edge to about 0.001, so
    // the ellipse ends without a visible rim.
    const double reach = radius + 3 * sigma;
    QRadialGradient gradient(centre, reach);
    constexpr int steps = 16;
    for (int i = 0; i <= steps; ++i) {
        const double rho = reach * i / steps;
        const double cover = 0.5 * std::erfc((rho - radius) / (sigma * M_SQRT2));
        gradient.setColorAt(double(i) / steps, withOpacity(color, cover));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, reach, reach);
}

// A circle's inner border: a line of that width just inside the radius.
void innerBorder(QPainter &painter, const QPointF &centre, double radius, double width,
                 const QBrush &brush) {
    painter.setPen(QPen(brush, width));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the path moves in by half the width: radius 10 and width
    // 1.2 give 9.4.
    const double middle = radius - width / 2;
    painter.drawEllipse(centre, middle, middle);
}

} // namespace

LiveOrb::Layers LiveOrb::layers(State state, double level, const QColor &accent, double size,
                                double t) {
    Layers layers;
    layers.tint = tintOf(state, accent);
    const bool thinking = state == State::thinking;
    // Thinking ignores the level here and swings between -0.1 and 0.1 about every 1.4 seconds. The
    // other states follow the level, so they rest at 0 in silence while the blobs still circle.
    layers.pulse = thinking ? 0.1 * std::sin(4.5 * t) : 0.3 * level;
    layers.blobSpeed = thinking ? 2.8 : 1.2;
    layers.outerGlowScale = 1 + 0.6 * layers.pulse;
    layers.innerGlowScale = 1 + layers.pulse;
    layers.coreScale = 1 + 0.65 * layers.pulse;
    layers.ringOpacity = 0.28 + 0.4 * layers.pulse;
    layers.orbit = (0.09 + 0.16 * level) * size;
    for (int i = 0; i < int(layers.blobs.size()); ++i) {
        // 1.2566 is about a fifth of a full turn, which spaces the five blobs evenly; another
        // number of blobs needs another step.
        const double angle = layers.blobSpeed * t + 1.2566 * i;
        layers.blobs[i] = QPointF(layers.orbit * std::cos(angle), layers.orbit * std::sin(angle));
    }
    return layers;
}

LiveOrb::LiveOrb(QQuickItem *parent)
    : WallClockItem(parent) {
    setImplicitSize(m_side, m_side);
}

void LiveOrb::setLiveState(int state) {
    // Clamped before the comparison, so 7 counts as speaking and gives no signal when that is
    // already the state.
    const auto value = State(std::clamp(state, 0, int(State::speaking)));
    if (value == m_state)
        return;
    m_state = value;
    Q_EMIT liveStateChanged();
}

void LiveOrb::setLevel(double level) {
    if (level == m_level)
        return;
    m_level = level;
    Q_EMIT levelChanged();
}

void LiveOrb::setAccent(const QColor &accent) {
    if (accent == m_accent)
        return;
    m_accent = accent;
    Q_EMIT accentChanged();
}

void LiveOrb::setSide(double side) {
    if (side == m_side)
        return;
    m_side = side;
    setImplicitSize(side, side);
    Q_EMIT sizeChanged();
}

// The outer glow at a loud voice, with three deviations of its blur.
double LiveOrb::spill() const {
    // At level 1 the outer glow is scaled by 1.18 and reaches about 1.41 sides from the centre,
    // which is 0.91 past the item's edge. Larger glow proportions or a stronger pulse need more
    // room here.
    return 0.95 * m_side;
}

void LiveOrb::paintSpilled(QPainter &painter, const QRectF &bounds) {
    const double s = m_side;
    const QPointF centre = bounds.center();
    const Layers l = layers(m_state, m_level, m_accent, s, now());

    blurredDisc(painter, centre, outerGlowSide / 2 * s * l.outerGlowScale,
                outerGlowBlur * s * l.outerGlowScale, withOpacity(l.tint, 0.18));
    blurredDisc(painter, centre, innerGlowSide / 2 * s * l.innerGlowScale,
                innerGlowBlur * s * l.innerGlowScale, withOpacity(l.tint, 0.28));

    // Screen only lightens, so overlapping blobs add up to a brighter spot instead of covering
    // each other.
    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    painter.setPen(Qt::NoPen);
    for (const QPointF &offset : l.blobs) {
        const QPointF middle = centre + offset;
        // The fade runs to 0.4 of the side but the disc ends at 0.36, so a faint trace of tint is
        // left at its edge.
        QRadialGradient blob(middle, blobFade * s);
        blob.setColorAt(0, withOpacity(l.tint, 0.95));
        blob.setColorAt(1, withOpacity(l.tint, 0));
        painter.setBrush(blob);
        painter.drawEllipse(middle, blobSide / 2 * s, blobSide / 2 * s);
    }
    // The core and the borders must lie over the blobs, not be screened into them.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    const double coreRadius = coreSide / 2 * s * l.coreScale;
    const QRectF coreFrame(centre - QPointF(coreRadius, coreRadius),
                           QSizeF(2 * coreRadius, 2 * coreRadius));
    // The highlight sits up and to the left of the core's middle, and its fade grows with the core
    // to keep the same look.
    QRadialGradient core(coreFrame.topLeft() +
                             QPointF(0.36 * coreFrame.width(), 0.3 * coreFrame.height()),
                         coreFade * s * l.coreScale);
    core.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.96f));
    core.setColorAt(0.5, withOpacity(l.tint, 0.65));
    core.setColorAt(1, withOpacity(l.tint, 0.08));
    painter.setBrush(core);
    painter.drawEllipse(coreFrame);

    QLinearGradient rim(coreFrame.topLeft(), coreFrame.bottomLeft());
    rim.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.85f));
    rim.setColorAt(1, withOpacity(l.tint, 0.15));
    innerBorder(painter, centre, coreRadius, 1.2 * l.coreScale, rim);
    // This ring stays at the item's own outline and only its opacity follows the pulse.
    innerBorder(painter, centre, s / 2, 1.0, withOpacity(l.tint, l.ringOpacity));
}
