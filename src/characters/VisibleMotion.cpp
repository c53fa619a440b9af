/*
 * Compares where a rectangle's four corners land under two transforms, and stops at the first that
 * shifts far enough.
 */
#include "characters/VisibleMotion.h"

#include <QLineF>
#include <array>

namespace {

constexpr double smallestVisibleShift = 0.5; // device pixels

} // namespace

bool VisibleMotion::shows(const QTransform &from, const QTransform &to, const QRectF &rect,
                          double devicePixelsPerPoint) {
    // The transforms map onto points, so the limit is converted too: 0.25 points at 2 device
    // pixels a point.
    const double limit = smallestVisibleShift / devicePixelsPerPoint;
    const std::array corners = {rect.topLeft(), rect.topRight(), rect.bottomLeft(),
                                rect.bottomRight()};
    for (const QPointF &corner : corners) {
        if (QLineF(from.map(corner), to.map(corner)).length() >= limit)
            return true;
    }
    return false;
}
