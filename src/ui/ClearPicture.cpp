/*
 * Makes a cleared image with its pixel size rounded up: 10.5 points at ratio 1.5 give 16 pixels.
 */
#include "ui/ClearPicture.h"

#include <QtMath>

QImage clearPicture(const QSizeF &points, double dpr) {
    QImage image(qCeil(points.width() * dpr), qCeil(points.height() * dpr),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
}
