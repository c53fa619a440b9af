/*
 * Paints one character's card: clip, gradient, then portrait, in that order, since each later step
 * relies on the earlier ones. The scaled portrait comes from the shared art cache, so repainting
 * at the same size and density can reuse it.
 */
#include "characters/CharacterPortraitTile.h"

#include "characters/CharacterArt.h"
#include "characters/NaliaCharacter.h"
#include "characters/StageBackground.h"
#include "characters/StagePaint.h"
#include "core/ColorHex.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double portraitDrop = 6;
constexpr double cornerRadius = 12; // the card outline's too

} // namespace

CharacterPortraitTile::CharacterPortraitTile(QQuickItem *parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void CharacterPortraitTile::setCharacterId(const QString &id) {
    if (id == m_characterId)
        return;
    m_characterId = id;
    Q_EMIT characterIdChanged();
    update();
}

void CharacterPortraitTile::paint(QPainter *painter) {
    const NaliaCharacter &character = NaliaCharacter::byID(m_characterId);
    const QRectF tile(QPointF(0, 0), size());
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(tile, cornerRadius, cornerRadius);
    // Set before anything is drawn, so the corners cut both gradient and portrait.
    painter->setClipPath(shape);
    QLinearGradient colours(tile.topLeft(), tile.bottomRight());
    colours.setColorAt(0, colorFromHex(character.color1));
    colours.setColorAt(1, colorFromHex(character.color2));
    painter->fillRect(tile, colours);
    const QImage small = CharacterArt::shared().cardPicture(m_characterId, size(),
                                                            StagePaint::deviceScale(*painter));
    // Without art the gradient alone is the card.
    if (small.isNull())
        return;
    // The picture keeps the art's shape, so it fills the tile as the art would.
    const QRectF filled = StageBackground::aspectFill(small.size(), size());
    // The image is in pixels and the target in points. A picture exactly as tall as the tile
    // leaves 6 points of gradient above it and loses 6 below to the clip.
    painter->drawImage(filled.translated(0, portraitDrop), small);
}
