/*
 * Grabs a window and saves the picture as a PNG.
 */
#include "diagnostics/WindowCapture.h"

#include <QImage>
#include <QQuickWindow>
#include <QSaveFile>

namespace WindowCapture {

bool writePng(QQuickWindow &window, const QString &path) {
    return writePng(window.grabWindow(), path);
}

bool writePng(const QImage &image, const QString &path) {
    if (image.isNull())
        return false;
    QSaveFile file(path);
    // A failed step skips the commit, leaving a file already at the path untouched.
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}

} // namespace WindowCapture
