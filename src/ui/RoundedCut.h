#pragma once

#include <QRectF>

class QPainter;

// Erases what the painter's device holds outside a rounded rectangle, with a smooth edge (a
// clip path would give a jagged one).
void cutToRoundedRect(QPainter &painter, const QRectF &rect, double radius);
