#include "ui/RoundedCut.h"

#include <QPainter>
#include <QPainterPath>

void cutToRoundedRect(QPainter &painter, const QRectF &rect, double radius) {
    // The rectangle and the rounded one together, filled even-odd: the corners outside.
    QPainterPath corners;
    corners.setFillRule(Qt::OddEvenFill);
    corners.addRect(rect);
    corners.addRoundedRect(rect, radius, radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.fillPath(corners, Qt::black);
    painter.restore();
}
