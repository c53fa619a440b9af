#pragma once

#include <QString>

class QImage;
class QQuickWindow;

namespace WindowCapture {

// Grabs what the window shows and writes it as a PNG. The file appears whole or not at all, so a
// reader waiting for it never sees half a picture. False when nothing could be grabbed or
// written.
bool writePng(QQuickWindow &window, const QString &path);
// Writes a picture already grabbed, the same way.
bool writePng(const QImage &image, const QString &path);

} // namespace WindowCapture
