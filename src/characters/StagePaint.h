#pragma once

#include <QColor>
#include <QGradientStops>
#include <QList>
#include <QPointF>

class QPainter;
class QPainterPath;

// Small drawing helpers shared by the stage's layers.
namespace StagePaint {

// How many device pixels one unit of the painter's coordinates covers.
double deviceScale(const QPainter &painter);
// `colour` with its opacity multiplied by `opacity`.
QColor faded(QColor colour, double opacity);
// `colours` spread over evenly spaced stops from 0 to 1.
QGradientStops evenStops(const QList<QColor> &colours);
// A disc of `radius` about `centre`, blurred with standard deviation `sigma`.
void fillBlurredDisc(QPainter &painter, QPointF centre, double radius, double sigma,
                     const QColor &colour);
// The four-pointed star of the sparkles and glints: its points at `radius` from `centre`,
// its sides curving in to a waist of 0.18 radius.
QPainterPath fourPointedStar(QPointF centre, double radius);

} // namespace StagePaint
