#include "ui/GlassShadowRing.h"

#include "ui/ClearPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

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

// Less of one shadow than this is not seen: both together stay under half a step of 255.
constexpr double unseen = 0.25 / 255;

std::array<GlassStyle::Shadow, 2> shadowsOf(const GlassStyle &style) {
    return {style.glowShadow, style.dropShadow};
}

bool seen(const GlassStyle::Shadow &shadow) {
    return shadow.color.alphaF() > unseen;
}

QMarginsF reachOf(const GlassStyle &style) {
    QMarginsF reach;
    for (const GlassStyle::Shadow &shadow : shadowsOf(style)) {
        if (!seen(shadow))
            continue;
        double distance = 0;
        while (shadow.color.alphaF() * shadowCover(distance, shadow.radius) > unseen)
            distance += 0.5;
        const QPointF off = shadow.offset;
        reach = {std::max(reach.left(), std::ceil(distance - off.x())),
                 std::max(reach.top(), std::ceil(distance - off.y())),
                 std::max(reach.right(), std::ceil(distance + off.x())),
                 std::max(reach.bottom(), std::ceil(distance + off.y()))};
    }
    return reach;
}

// The model's middle, in points, that the straight sides stretch.
constexpr double stretched = 2;

// The ring's spans along one axis, on the card and on the model: the shadow before the card
// and the corner, the stretched middle, the corner and the shadow after it.
struct Axis {
    double cardLength;
    double modelLength;
    double before;
    double after;

    // The model's corner: what lies before its stretched middle.
    double corner() const { return (modelLength - std::min(stretched, modelLength)) / 2; }
    // How far the sides' pieces reach into the card, past its antialiased outline.
    double inset() const { return std::min(1.0, corner()); }

    // Span `i` of the ring, on a side of the given length: the shadow before the card and
    // the corner, the stretched middle, or the corner and the shadow after it; `trimmed` to
    // the inset on a side.
    std::pair<double, double> span(int i, double length, bool trimmed) const {
        if (i == 0)
            return {-before, trimmed ? inset() : corner()};
        if (i == 2)
            return {length - (trimmed ? inset() : corner()), length + after};
        return {corner(), length - corner()};
    }
};

} // namespace

GlassShadowRing::GlassShadowRing(const QSizeF &card, double radius, const GlassStyle &style)
    : m_card(card)
    , m_radius(radius)
    , m_style(style)
    , m_reach(reachOf(style)) {
    QPointF shift;
    for (const GlassStyle::Shadow &shadow : shadowsOf(style))
        shift = {std::max(shift.x(), std::abs(shadow.offset.x())),
                 std::max(shift.y(), std::abs(shadow.offset.y()))};
    // The model's corners hold the rounded corner and the shadows' shift, with a point to spare.
    m_model = QSizeF(std::min(card.width(), 2 * (radius + shift.x() + 1) + stretched),
                     std::min(card.height(), 2 * (radius + shift.y() + 1) + stretched));
}

// The two shadows as one image, drawn only where the card does not cover them: the card
// stands for an opaque frosted layer, whatever shows through its translucent fills.
QImage GlassShadowRing::paint(double dpr) const {
    const QRectF area = QRectF(QPointF(0, 0), m_model).marginsAdded(m_reach);
    QImage image = clearPicture(area.size(), dpr);
    const QRectF card(QPointF(m_reach.left(), m_reach.top()), m_model);
    const auto premultiplied = [](const QColor &c, double cover) {
        const double a = c.alphaF() * cover;
        return std::array<double, 4>{c.redF() * a, c.greenF() * a, c.blueF() * a, a};
    };
    const bool glowing = seen(m_style.glowShadow);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QPointF p((x + 0.5) / dpr, (y + 0.5) / dpr);
            const double outside =
                std::clamp(0.5 + distanceToOutline(p, card, m_radius) * dpr, 0.0, 1.0);
            if (outside <= 0)
                continue;
            const auto cover = [&](const GlassStyle::Shadow &s) {
                return shadowCover(distanceToOutline(p - s.offset, card, m_radius), s.radius);
            };
            auto glow = glowing ? premultiplied(m_style.glowShadow.color, cover(m_style.glowShadow))
                                : std::array<double, 4>{};
            const auto drop = premultiplied(m_style.dropShadow.color, cover(m_style.dropShadow));
            for (int i = 0; i < 4; ++i)
                glow[i] = (drop[i] + glow[i] * (1 - drop[3])) * outside;
            line[x] = qRgba(qRound(glow[0] * 255), qRound(glow[1] * 255), qRound(glow[2] * 255),
                            qRound(glow[3] * 255));
        }
    }
    return image;
}

// Nine pieces, the corners as painted and the rest stretched; where the middle lies wholly
// inside the card it is left out, and the sides reach into the card only past its edge.
QList<ImagePiece> GlassShadowRing::pieces(double dpr) const {
    const Axis x{m_card.width(), m_model.width(), m_reach.left(), m_reach.right()};
    const Axis y{m_card.height(), m_model.height(), m_reach.top(), m_reach.bottom()};
    const bool hollow = x.inset() >= 1 && y.inset() >= 1;
    const QPointF origin(m_reach.left(), m_reach.top());
    QList<ImagePiece> pieces;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && hollow)
                continue;
            const bool trimX = hollow && row == 1;
            const bool trimY = hollow && column == 1;
            const auto [left, right] = x.span(column, x.cardLength, trimX);
            const auto [top, bottom] = y.span(row, y.cardLength, trimY);
            const auto [modelLeft, modelRight] = x.span(column, x.modelLength, trimX);
            const auto [modelTop, modelBottom] = y.span(row, y.modelLength, trimY);
            const QRectF source(QPointF(modelLeft, modelTop) + origin,
                                QPointF(modelRight, modelBottom) + origin);
            pieces.append({QRectF(QPointF(left, top), QPointF(right, bottom)),
                           QRectF(source.topLeft() * dpr, source.size() * dpr)});
        }
    }
    return pieces;
}
