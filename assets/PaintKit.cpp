/*
 * Shared drawing helpers: some mix colours, some build closed paths from a few control points, and
 * some fill shapes with gradients. The path builders touch no painter, so their results can be
 * combined or clipped before filling. The fill helpers leave the painter's pen, brush and
 * transform as they found them.
 */
#include "PaintKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTransform>
#include <QtMath>

namespace PaintKit {

// Blends each channel, alpha included; 0 gives the first colour and 1 the second. Keep t within
// that range, since beyond it a channel can leave the 0 to 1 that fromRgbF accepts.
QColor mix(const QColor &a, const QColor &b, qreal t) {
    const auto lerp = [t](qreal x, qreal y) { return x + (y - x) * t; };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()),
                            lerp(a.blueF(), b.blueF()), lerp(a.alphaF(), b.alphaF()));
}

// Multiplies the existing alpha instead of replacing it: a colour at 0.5 with a factor of 0.6 ends
// at 0.3.
QColor withAlpha(QColor colour, qreal alpha) {
    colour.setAlphaF(colour.alphaF() * alpha);
    return colour;
}

QPainterPath mirrored(const QPainterPath &path) {
    // Maps x to kCanvas - x and leaves y alone.
    return QTransform(-1, 0, 0, 1, kCanvas, 0).map(path);
}

QPainterPath cubicOutline(const QPointF &start, const QList<Cubic> &segments) {
    QPainterPath path(start);
    for (const Cubic &segment : segments)
        path.cubicTo(segment.c1, segment.c2, segment.end);
    path.closeSubpath();
    return path;
}

// The start and the last end point should lie on the mirror axis, half of kCanvas, or the two
// halves will not meet cleanly.
QPainterPath symmetricPath(const QPointF &start, const QList<Cubic> &rightHalf) {
    const auto flip = [](const QPointF &p) { return QPointF(kCanvas - p.x(), p.y()); };
    QPainterPath path(start);
    for (const Cubic &segment : rightHalf)
        path.cubicTo(segment.c1, segment.c2, segment.end);
    // Walk the right half backwards, mirrored, to come back to the start.
    for (qsizetype i = rightHalf.size() - 1; i >= 0; --i) {
        const QPointF from = i > 0 ? rightHalf[i - 1].end : start;
        // Running a cubic backwards swaps its two control points and ends at the point where it
        // began, which is the end of the segment before it.
        path.cubicTo(flip(rightHalf[i].c2), flip(rightHalf[i].c1), flip(from));
    }
    path.closeSubpath();
    return path;
}

QPainterPath ellipse(const QPointF &centre, qreal rx, qreal ry) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

// With a size of 40 the notch is 9 units above the centre and the tip 19 below.
QPainterPath heart(const QPointF &centre, qreal size) {
    const qreal s = size / 2;
    const QPointF c = centre;
    QPainterPath path(c + QPointF(0, -0.45 * s));
    path.cubicTo(c + QPointF(0.25 * s, -1.05 * s), c + QPointF(1.15 * s, -0.85 * s),
                 c + QPointF(1.0 * s, -0.15 * s));
    path.cubicTo(c + QPointF(0.9 * s, 0.35 * s), c + QPointF(0.35 * s, 0.65 * s),
                 c + QPointF(0, 0.95 * s));
    path.cubicTo(c + QPointF(-0.35 * s, 0.65 * s), c + QPointF(-0.9 * s, 0.35 * s),
                 c + QPointF(-1.0 * s, -0.15 * s));
    path.cubicTo(c + QPointF(-1.15 * s, -0.85 * s), c + QPointF(-0.25 * s, -1.05 * s),
                 c + QPointF(0, -0.45 * s));
    path.closeSubpath();
    return path;
}

// The centre is that of the round part, not of the whole drop: a radius of 10 puts the tip 22
// above it and the bottom 10 below.
QPainterPath teardrop(const QPointF &centre, qreal radius) {
    const QPointF c = centre;
    const qreal r = radius;
    QPainterPath path(c + QPointF(0, -2.2 * r));
    path.cubicTo(c + QPointF(0.4 * r, -1.3 * r), c + QPointF(r, -0.6 * r), c + QPointF(r, 0));
    path.cubicTo(c + QPointF(r, 0.6 * r), c + QPointF(0.55 * r, r), c + QPointF(0, r));
    path.cubicTo(c + QPointF(-0.55 * r, r), c + QPointF(-r, 0.6 * r), c + QPointF(-r, 0));
    path.cubicTo(c + QPointF(-r, -0.6 * r), c + QPointF(-0.4 * r, -1.3 * r),
                 c + QPointF(0, -2.2 * r));
    path.closeSubpath();
    return path;
}

QPainterPath sparkle(const QPointF &centre, qreal radius) {
    const qreal r = radius;
    // Controls this close to the centre pull the sides inwards and leave four thin points.
    const qreal w = radius * 0.18;
    QPainterPath path(centre + QPointF(0, -r));
    path.quadTo(centre + QPointF(w, -w), centre + QPointF(r, 0));
    path.quadTo(centre + QPointF(w, w), centre + QPointF(0, r));
    path.quadTo(centre + QPointF(-w, w), centre + QPointF(-r, 0));
    path.quadTo(centre + QPointF(-w, -w), centre + QPointF(0, -r));
    path.closeSubpath();
    return path;
}

// Samples the curve at 25 points and steps sideways from each by half the local width. One side is
// collected forwards and the other backwards, so joining the lists walks once around the outline.
QPainterPath taperedStroke(const QPointF &p0, const Cubic &curve, qreal startWidth,
                           qreal endWidth) {
    constexpr int kSteps = 24;
    const auto point = [&](qreal t) {
        const qreal u = 1 - t;
        return u * u * u * p0 + 3 * u * u * t * curve.c1 + 3 * u * t * t * curve.c2 +
               t * t * t * curve.end;
    };
    QList<QPointF> upper;
    QList<QPointF> lower;
    for (int i = 0; i <= kSteps; ++i) {
        const qreal t = qreal(i) / kSteps;
        const QPointF a = point(qMax(0.0, t - 0.01));
        const QPointF b = point(qMin(1.0, t + 0.01));
        QPointF normal(a.y() - b.y(), b.x() - a.x());
        // The lower limit avoids dividing by zero where neighbouring points coincide.
        const qreal length = qMax(1e-6, qSqrt(QPointF::dotProduct(normal, normal)));
        normal /= length;
        // Round the ends off: the width eases in and out near both tips.
        const qreal ease = qSin(qMin(1.0, qMin(t, 1 - t) * 5 + 0.25) * M_PI_2);
        // At the very ends the ease is about 0.38, so a start width of 36 begins near 14; the full
        // width is reached 15 percent of the way in.
        const qreal half = (startWidth + (endWidth - startWidth) * t) / 2 * ease;
        upper.append(point(t) + normal * half);
        lower.prepend(point(t) - normal * half);
    }
    QPainterPath path;
    path.addPolygon(QPolygonF(upper + lower));
    path.closeSubpath();
    return path;
}

// Draws a circle squashed vertically, so the fade follows the oval: radii of 420 and 60 scale y by
// one seventh. The horizontal radius must not be zero. The colour's own alpha sets the peak, and
// the rim is fully transparent.
void softSpot(QPainter &painter, const QPointF &centre, qreal rx, qreal ry, const QColor &colour) {
    painter.save();
    painter.translate(centre);
    painter.scale(1, ry / rx);
    QRadialGradient gradient(QPointF(0, 0), rx);
    gradient.setColorAt(0, colour);
    gradient.setColorAt(0.55, withAlpha(colour, 0.55));
    gradient.setColorAt(1, withAlpha(colour, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(QPointF(0, 0), rx, rx);
    painter.restore();
}

void fillVertical(QPainter &painter, const QPainterPath &path, const QColor &top,
                  const QColor &bottom) {
    const QRectF box = path.boundingRect();
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillPath(path, gradient);
}

// The bright band crosses the middle of the path's own bounding box, so each small piece gets its
// own glint, and it turns with the painter when that is rotated.
void fillGold(QPainter &painter, const QPainterPath &path) {
    const QRectF box = path.boundingRect();
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, QColor("#8A5A12"));
    gradient.setColorAt(0.35, QColor("#F7D774"));
    gradient.setColorAt(0.5, QColor("#FFF4C2"));
    gradient.setColorAt(0.7, QColor("#E0A93A"));
    gradient.setColorAt(1, QColor("#7A4C0C"));
    painter.fillPath(path, gradient);
}

} // namespace PaintKit
