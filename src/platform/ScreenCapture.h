#pragma once

#include <QCoroTask>
#include <QString>

// Captures the whole screen into a PNG file. On X11 the screen is grabbed directly; elsewhere
// (Wayland) the desktop portal takes the picture, which is then moved to the wanted path.
namespace ScreenCapture {

QCoro::Task<bool> captureTo(QString path);

} // namespace ScreenCapture
