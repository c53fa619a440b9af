/*
 * Works out the scale, colours, gradient stops and shapes that the stage's painting code shares,
 * keeping no state between calls.
 */
#include "characters/StagePaint.h"

#include "characters/GlowSprites.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace StagePaint {

double deviceScale(const QPainter &painter) {
    const QTransform transform = painter.deviceTransform();
    // The length of the transformed x unit, which a rotation leaves alone. The lower bound keeps
    // callers that divide by the scale from dividing by zero.
    return std::max(std::hypot(transform.m11(), transform.m12()), 1e-3);
}

QColor faded(QColor colour, double opacity) {
    colour.setAlphaF(float(colour.alphaF() * std::clamp(opacity, 0.0, 1.0)));
    return colour;
}

QGradientStops evenStops(const QList<QColor> &colours) {
    QGradientStops stops;
    // At least 1, so a single colour divides by no zero. Three colours land at 0, 0.5 and 1; none
    // give no stops.
    const qsizetype last = std::max<qsizetype>(colours.size() - 1, 1);
    for (qsizetype i = 0; i < colours.size(); ++i)
        stops.append({colours.size() == 1 ? 0.0 : double(i) / last, colours.at(i)});
    return stops;
}

void fillBlurredDisc(QPainter &painter, QPointF centre, double radius, double sigma,
                     const QColor &colour) {
    const double reach = GlowSprites::reach(radius, sigma);
    painter.setPen(Qt::NoPen);
    painter.setBrush(GlowSprites::ring(centre, radius, 0, sigma, colour));
    painter.drawEllipse(centre, reach, reach);
}

QPainterPath fourPointedStar(QPointF centre, double radius) {
    const double x = centre.x();
    const double y = centre.y();
    // Offset of the curves' control points, which the sides only bend towards: for a radius of 100
    // they lie at 18, 18 from the centre, while the middle of a side passes at 34, 34.
    const double k = 0.18 * radius;
    QPainterPath path(QPointF(x, y - radius));
    path.quadTo(QPointF(x + k, y - k), QPointF(x + radius, y));
    path.quadTo(QPointF(x + k, y + k), QPointF(x, y + radius));
    path.quadTo(QPointF(x - k, y + k), QPointF(x - radius, y));
    path.quadTo(QPointF(x - k, y - k), QPointF(x, y - radius));
    path.closeSubpath();
    return path;
}

} // namespace StagePaint
