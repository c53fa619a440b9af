#pragma once

#include <QRectF>
#include <QTransform>

// Whether a picture moved from one placement to another would look different: a change that
// shifts no corner of it by half a device pixel cannot be told apart from standing still, so a
// renderer that repaints whatever moves may keep the old placement instead.
namespace VisibleMotion {

// Whether `rect`, placed by `to` instead of `from` (both onto points), shifts some corner by at
// least half a device pixel at `devicePixelsPerPoint`.
bool shows(const QTransform &from, const QTransform &to, const QRectF &rect,
           double devicePixelsPerPoint);

} // namespace VisibleMotion
