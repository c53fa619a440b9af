#pragma once

#include <QImage>
#include <QSizeF>

// A transparent picture of `points`, `dpr` pixels a point, to paint an item's drawing into.
QImage clearPicture(const QSizeF &points, double dpr);
