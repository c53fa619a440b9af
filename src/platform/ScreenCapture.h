#pragma once

#include <QCoroTask>
#include <QString>

// Captures the whole screen into a PNG file. On X11 the screen is grabbed directly; elsewhere
// (Wayland) the desktop portal takes the picture, which is then moved to the wanted path.
namespace ScreenCapture {

QCoro::Task<bool> captureTo(QString path);

// The portal's way, whatever the display: the portal saves the picture where it likes and
// answers later with its address; the file is then moved to `path`.
QCoro::Task<bool> captureThroughPortal(QString path);

} // namespace ScreenCapture
