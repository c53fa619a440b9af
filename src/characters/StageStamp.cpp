/*
 * Turns a mark of light into a picture, a rectangle and an opacity. The picture is made in the
 * fully opaque colour and the mark's own alpha becomes the stamp's opacity, so marks that differ
 * only in alpha ask for the same picture.
 */
#include "characters/StageStamp.h"

#include "characters/GlowSprites.h"
#include "characters/StagePaint.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The shapes are drawn once at this radius and pixels per point, then scaled to each light.
constexpr double shapeRadius = 16;
constexpr double shapePixelsPerPoint = 2;

// The key joins shape and colour, as both kinds share one store: opaque red gives "star:ffff0000"
// or "disc:ffff0000". Any shape other than the star is drawn as a disc.
GlowSprites::Sprite shapeOf(StageMark::Shape shape, const QColor &opaque, GlowSprites &sprites) {
    const QSizeF size(2 * shapeRadius, 2 * shapeRadius);
    const QString colour = QString::number(opaque.rgba(), 16);
    if (shape == StageMark::Shape::fourPointedStar)
        return sprites.picture(
            QStringLiteral("star:") + colour, size, shapePixelsPerPoint,
            [&](QPainter &painter, QRectF rect) {
                painter.fillPath(StagePaint::fourPointedStar(rect.center(), shapeRadius), opaque);
            });
    return sprites.picture(QStringLiteral("disc:") + colour, size, shapePixelsPerPoint,
                           [&](QPainter &painter, QRectF rect) {
                               painter.setPen(Qt::NoPen);
                               painter.setBrush(opaque);
                               painter.drawEllipse(rect);
                           });
}

} // namespace

StageStamp StageStamp::of(const StageMark &mark, GlowSprites &sprites) {
    QColor opaque = mark.colour;
    opaque.setAlphaF(1);
    const GlowSprites::Sprite sprite = mark.shape == StageMark::Shape::glowDot
                                           ? sprites.glowDot(opaque)
                                           : shapeOf(mark.shape, opaque, sprites);
    // A mark of radius 4 centred at (10, 10) covers (6, 6) to (14, 14), whatever the size of its
    // picture.
    const QPointF reach(mark.radius, mark.radius);
    return {sprite.image, QRectF(mark.centre - reach, mark.centre + reach), mark.colour.alphaF()};
}
