/*
 * Flattens the large layers onto one painter in order: backdrop, figure, vignette.
 */
#include "characters/StageLayers.h"

#include <QPainter>
#include <QRadialGradient>

void StageLayers::paintPictures(QPainter &painter, QSizeF size) const {
    const QRectF stage(QPointF(0, 0), size);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(stage, backdrop);
    if (!figure.image.isNull()) {
        // Combined with the painter's current transform, so the figure stays placed relative to
        // the stage.
        painter.setTransform(figureTransform, true);
        painter.drawImage(QRectF(figure.origin, figure.image.size()), figure.image);
    }
    painter.restore();
    // Skips the default vignette, whose radii are both 0, and avoids dividing by zero.
    if (vignette.outerRadius > vignette.clearRadius) {
        QRadialGradient edges(vignette.centre, vignette.outerRadius);
        edges.setStops({{0, Qt::transparent},
                        {vignette.clearRadius / vignette.outerRadius, Qt::transparent},
                        {1, vignette.edge}});
        painter.fillRect(stage, edges);
    }
}
