/*
 * Paints a square icon in layers: a soft shadow, a tinted tile, the first character's portrait,
 * then a glassy sheen and a rim. The painter is scaled once at the start, so later positions are
 * in canvas units and the design is the same at any pixel size.
 */
#include "IconPainter.h"

#include "CharacterPainter.h"
#include "PaintKit.h"

#include <QLinearGradient>
#include <QPainter>

using namespace PaintKit;

QList<IconPainter::Theme> IconPainter::themes() {
    return {{"nalia_icon_1024", QColor("#FF7F6B")}, {"appicon_emerald", QColor("#2FA36B")},
            {"appicon_ruby", QColor("#E5484D")},    {"appicon_sapphire", QColor("#2E8BFF")},
            {"appicon_neon", QColor("#8E5CFF")},    {"appicon_gold", QColor("#F5A623")}};
}

QImage IconPainter::paint(const QColor &tint, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared before the layers blend onto it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / kCanvas, size / kCanvas);

    // The usual desktop icon grid: a rounded square with a margin for the drop shadow.
    const QRectF tileRect(90, 80, 820, 820);
    QPainterPath tile;
    tile.addRoundedRect(tileRect, 185, 185);
    // The shadow spans y 820 to 940 while the tile ends at 900, so only its lower part stays
    // visible.
    softSpot(painter, QPointF(kMidX, 880), 420, 60, QColor(0, 0, 0, 110));
    QLinearGradient base(tileRect.topLeft(), tileRect.bottomRight());
    base.setColorAt(0, tint.lighter(140));
    base.setColorAt(0.55, tint);
    base.setColorAt(1, tint.darker(190));
    painter.fillPath(tile, base);

    painter.save();
    painter.setClipPath(tile);
    softSpot(painter, QPointF(kMidX, 430), 330, 300, withAlpha(tint.lighter(170), 0.75));
    // The companion herself, framed from the shoulders up.
    painter.translate(kMidX, tileRect.bottom());
    // Scaling about the canvas's bottom centre pins that point to the tile's lower edge; something
    // 100 units higher lands 86 above it.
    painter.scale(0.86, 0.86);
    painter.translate(-kMidX, -kCanvas);
    const CharacterStyle nalia = CharacterStyle::all().first();
    CharacterPainter(nalia).paint(painter, Expression::Happy, 0);
    painter.restore();

    // Glass: a sheen over the upper half and a bright rim.
    painter.save();
    painter.setClipPath(tile);
    QLinearGradient gloss(tileRect.topLeft(), QPointF(tileRect.left(), tileRect.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, 90));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(tileRect, gloss);
    painter.restore();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withAlpha(tint.lighter(170), 0.9), 8));
    painter.drawPath(tile);
    return image;
}
