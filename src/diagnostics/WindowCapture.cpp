#include "diagnostics/WindowCapture.h"

#include <QImage>
#include <QQuickWindow>
#include <QSaveFile>

namespace WindowCapture {

bool writePng(QQuickWindow &window, const QString &path) {
    const QImage image = window.grabWindow();
    if (image.isNull())
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}

} // namespace WindowCapture
