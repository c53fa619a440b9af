/*
 * Paints the tile in two layers inside one rounded outline: a corner-to-corner gradient, then up
 * to two soft discs near the centre. The property setters all go through one template that stores
 * a new value, announces it and asks for a repaint, so the paint step reads its members without
 * further preparation.
 */
#include "fulllayout/GradientTile.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// A disc of that diameter, at 0.8 opacity, softened at its edge as a blur of `blur` points
// would soften it.
void paintBlob(QPainter &painter, const QPointF &centre, double diameter, const QColor &color) {
    constexpr double blur = 6;
    const double radius = diameter / 2;
    // With a diameter of 22 the radius is 11, so the gradient reaches out to 17 and stays solid up
    // to 5/17, about 0.29 of the way; the fade is thus centred on the disc's nominal edge.
    QColor solid = color;
    solid.setAlphaF(color.alphaF() * 0.8f);
    // Fades to the same colour at zero alpha, so the edge keeps its hue instead of drifting
    // towards black.
    QColor clear = solid;
    clear.setAlphaF(0);
    QRadialGradient soft(centre, radius + blur);
    soft.setColorAt(0, solid);
    soft.setColorAt((radius - blur) / (radius + blur), solid);
    soft.setColorAt(1, clear);
    painter.setPen(Qt::NoPen);
    painter.setBrush(soft);
    painter.drawEllipse(centre, radius + blur, radius + blur);
}

} // namespace

GradientTile::GradientTile(QQuickItem *parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

// An equal value returns early, so a binding that assigns the same value again causes neither a
// signal nor a repaint.
template <typename T>
void GradientTile::change(T &member, const T &value) {
    if (member == value)
        return;
    member = value;
    Q_EMIT appearanceChanged();
    update();
}

void GradientTile::setRadius(double radius) {
    change(m_radius, radius);
}

void GradientTile::setColors(const QList<QColor> &colors) {
    change(m_colors, colors);
}

void GradientTile::setBlobA(const QColor &color) {
    change(m_blobA, color);
}

void GradientTile::setBlobB(const QColor &color) {
    change(m_blobB, color);
}

void GradientTile::paint(QPainter *painter) {
    const QRectF bounds = boundingRect();
    if (bounds.isEmpty() || m_colors.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // A radius over half the shorter side would distort the corners: 10 on a tile 12 high becomes
    // 6.
    const double radius = std::min({m_radius, bounds.width() / 2, bounds.height() / 2});
    outline.addRoundedRect(bounds, radius, radius);
    // The clip stays set for the blobs, which could otherwise spill over the outline of a small
    // tile.
    painter->setClipPath(outline);

    QLinearGradient fill(bounds.topLeft(), bounds.bottomRight());
    // At least 1, so a single colour lands at 0/1 instead of dividing zero by zero; three colours
    // land at 0, 0.5 and 1.
    const auto last = std::max<qsizetype>(m_colors.size() - 1, 1);
    for (qsizetype i = 0; i < m_colors.size(); ++i)
        fill.setColorAt(double(i) / double(last), m_colors[i]);
    painter->fillPath(outline, fill);

    const QPointF centre = bounds.center();
    if (m_blobA.alpha() > 0)
        paintBlob(*painter, centre + QPointF(-10, -6), 22, m_blobA);
    if (m_blobB.alpha() > 0)
        paintBlob(*painter, centre + QPointF(12, 8), 20, m_blobB);
}
