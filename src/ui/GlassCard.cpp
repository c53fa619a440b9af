#include "ui/GlassCard.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Signed distance from a point to a rounded rectangle: negative inside.
double distanceToOutline(const QPointF &point, const QRectF &rect, double radius) {
    const double qx = std::abs(point.x() - rect.center().x()) - rect.width() / 2 + radius;
    const double qy = std::abs(point.y() - rect.center().y()) - rect.height() / 2 + radius;
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) -
           radius;
}

// How much of a shadow blurred by `blur` reaches a point that far outside its outline: the
// blur is a Gaussian of half that radius, exact along straight edges.
double shadowCover(double distance, double blur) {
    const double sigma = std::max(blur / 2, 0.01);
    return 0.5 * std::erfc(distance / (sigma * M_SQRT2));
}

// The two shadows as one image, drawn only where the card does not cover them: the card
// stands for an opaque frosted layer, whatever shows through its translucent fills.
QImage shadowImage(const QSize &pixels, double dpr, const QRectF &card, double radius,
                   const GlassStyle &style) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const auto premultiplied = [](const QColor &c, double cover) {
        const double a = c.alphaF() * cover;
        return std::array<double, 4>{c.redF() * a, c.greenF() * a, c.blueF() * a, a};
    };
    const bool glowing = style.glowShadow.color.alpha() > 0;
    for (int y = 0; y < pixels.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const QPointF p((x + 0.5) / dpr, (y + 0.5) / dpr);
            const double outside =
                std::clamp(0.5 + distanceToOutline(p, card, radius) * dpr, 0.0, 1.0);
            if (outside <= 0)
                continue;
            const auto cover = [&](const GlassStyle::Shadow &s) {
                return shadowCover(distanceToOutline(p - s.offset, card, radius), s.radius);
            };
            auto glow = glowing ? premultiplied(style.glowShadow.color, cover(style.glowShadow))
                                : std::array<double, 4>{};
            const auto drop = premultiplied(style.dropShadow.color, cover(style.dropShadow));
            for (int i = 0; i < 4; ++i)
                glow[i] = (drop[i] + glow[i] * (1 - drop[3])) * outside;
            line[x] = qRgba(qRound(glow[0] * 255), qRound(glow[1] * 255), qRound(glow[2] * 255),
                            qRound(glow[3] * 255));
        }
    }
    return image;
}

QPainterPath outline(const QRectF &rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QLinearGradient diagonal(const QRectF &rect, const QGradientStops &stops) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setStops(stops);
    return gradient;
}

// A line of that width stroked just inside the outline inset by `inset`.
void strokeInside(QPainter &painter, const QRectF &rect, double radius, double inset, double width,
                  const QBrush &brush) {
    const double middle = inset + width / 2;
    painter.setPen(QPen(brush, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(
        outline(rect.adjusted(middle, middle, -middle, -middle), std::max(0.0, radius - middle)));
}

void paintCard(QPainter &painter, const QRectF &rect, double radius, const GlassStyle &style) {
    const QPainterPath shape = outline(rect, radius);
    painter.setPen(Qt::NoPen);
    painter.fillPath(shape, style.material);
    painter.fillPath(shape, diagonal(rect, style.base));
    painter.fillPath(shape, style.tintWash);
    QLinearGradient sheen(rect.topLeft(), rect.bottomLeft());
    sheen.setStops(style.topSheen);
    painter.fillPath(shape, sheen);
    painter.fillPath(shape, diagonal(rect, style.cornerSheen));

    // Qt sweeps counter-clockwise on screen; the rim's stops run clockwise.
    QConicalGradient sweep(rect.topLeft(), 0);
    QGradientStops rim;
    for (auto stop = style.rim.crbegin(); stop != style.rim.crend(); ++stop)
        rim.append({1 - stop->first, stop->second});
    sweep.setStops(rim);
    strokeInside(painter, rect, radius, GlassStyle::rimInset, GlassStyle::rimWidth, sweep);
    strokeInside(painter, rect, radius, 0, GlassStyle::edgeWidth, diagonal(rect, style.edge));
}

// Room for the widest shadow: the glow at full amount, three of its deviations and its offset.
constexpr double shadowRoom = 49;

} // namespace

GlassCard::GlassCard(QQuickItem *parent)
    : SpillPaintItem(parent) {
}

template <typename T>
void GlassCard::change(T &member, const T &value) {
    if (member == value)
        return;
    member = value;
    redraw();
    Q_EMIT styleChanged();
}

void GlassCard::setRadius(double radius) {
    change(m_radius, radius);
}
void GlassCard::setLight(bool light) {
    change(m_input.light, light);
}
void GlassCard::setIntensity(double intensity) {
    change(m_input.intensity, intensity);
}
void GlassCard::setTint(const QColor &tint) {
    change(m_input.tint, tint);
}
void GlassCard::setGlow(const QColor &glow) {
    change(m_input.glow, glow);
}
void GlassCard::setGlowAmount(double amount) {
    change(m_input.glowAmount, amount);
}

double GlassCard::spill() const {
    return shadowRoom;
}

void GlassCard::paintSpilled(QPainter &painter, const QRectF &bounds) {
    const GlassStyle style = GlassStyle::make(m_input);
    const double r = std::clamp(m_radius, 0.0, std::min(bounds.width(), bounds.height()) / 2);
    const double dpr = painter.device()->devicePixelRatio();
    const QSize pixels(qCeil((bounds.width() + 2 * shadowRoom) * dpr),
                       qCeil((bounds.height() + 2 * shadowRoom) * dpr));
    QImage shadows = shadowImage(pixels, dpr, bounds, r, style);
    shadows.setDevicePixelRatio(dpr);
    painter.drawImage(QPointF(0, 0), shadows);
    paintCard(painter, bounds, r, style);
}
