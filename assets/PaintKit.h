#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>

class QPainter;

// Small drawing helpers shared by the character, icon and sheet painters. Every drawing works in
// a logical square of 1000 × 1000 units; the painters scale it to the size of the image.
namespace PaintKit {

constexpr qreal kCanvas = 1000.0;
constexpr qreal kMidX = kCanvas / 2;

// One cubic segment of a path: two control points and the end point.
struct Cubic {
    QPointF c1;
    QPointF c2;
    QPointF end;
};

QColor mix(const QColor &a, const QColor &b, qreal t);
QColor withAlpha(QColor colour, qreal alpha);

// A closed outline symmetric about the vertical centre line: the right half runs from `start`
// (on the centre line) through `rightHalf` back to the centre line; the left half mirrors it.
QPainterPath symmetricPath(const QPointF &start, const QList<Cubic> &rightHalf);
QPainterPath mirrored(const QPainterPath &path);
// A closed outline through a chain of cubic segments starting at `start`.
QPainterPath cubicOutline(const QPointF &start, const QList<Cubic> &segments);

QPainterPath ellipse(const QPointF &centre, qreal rx, qreal ry);
QPainterPath heart(const QPointF &centre, qreal size);
QPainterPath teardrop(const QPointF &centre, qreal radius);
QPainterPath sparkle(const QPointF &centre, qreal radius);
// A filled stroke along one cubic curve whose width changes from `startWidth` to `endWidth`.
QPainterPath taperedStroke(const QPointF &p0, const Cubic &curve, qreal startWidth, qreal endWidth);

// A soft spot: a radial gradient from `colour` in the centre to transparent at the rim.
void softSpot(QPainter &painter, const QPointF &centre, qreal rx, qreal ry, const QColor &colour);
// Fills `path` with a vertical gradient.
void fillVertical(QPainter &painter, const QPainterPath &path, const QColor &top,
                  const QColor &bottom);
// A glossy gold fill: light band across the middle, darker edges.
void fillGold(QPainter &painter, const QPainterPath &path);

} // namespace PaintKit
