/*
 * Asks for the face that fits the current character, size and screen scale, and paints the card in
 * layers around it. A new character, a new size or the end of QML construction leads to a fetch,
 * while a change of selection needs just a repaint. Answers arrive later and are numbered, so that
 * one overtaken by a newer request is dropped. Painting puts the glow straight onto the item, then
 * composes gradient and face in a separate image, so that the rounded cut leaves the glow whole.
 */
#include "app/CarouselPortrait.h"

#include "characters/CharacterArt.h"
#include "characters/GaussianBlur.h"
#include "characters/NaliaCharacter.h"
#include "characters/StageBackground.h"
#include "core/ColorHex.h"
#include "ui/RoundedCut.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <utility>

namespace {

// In the item's own units, downwards; spill() has to count it in, or the glow's foot would be cut
// off.
constexpr QPointF shadowOffset(0, 10);
constexpr double shadowOpacity = 0.55;
// The shadow's blur radius; its deviation is half of that.
constexpr double selectedBlur = 24;
constexpr double plainBlur = 12;
// The shadow is blurred at this fraction of the card's pixels: it has no detail to lose.
constexpr double shadowScale = 0.25;

QPainterPath outline(const QRectF &rect) {
    QPainterPath path;
    path.addRoundedRect(rect, CarouselPortrait::cornerRadius, CarouselPortrait::cornerRadius);
    return path;
}

// The card's outline in `color`, blurred by `blur` and moved down by the shadow's offset.
void paintShadow(QPainter &painter, const QRectF &card, const QColor &color, double blur) {
    // A Gaussian has all but faded out at three deviations: a blur of 24 gives a deviation of 12
    // and a margin of 36 on each side.
    const double sigma = blur / 2;
    const double margin = 3 * sigma;
    const QRectF area = card.adjusted(-margin, -margin, margin, margin).translated(shadowOffset);
    // For a card of 200 by 300 and a blur of 24, the area is 272 by 372 and this image 68 by 93
    // pixels.
    QImage small((area.size() * shadowScale).toSize(), QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    {
        // The inner block ends this painter before the image is read for blurring.
        QPainter shape(&small);
        shape.setRenderHint(QPainter::Antialiasing);
        shape.scale(shadowScale, shadowScale);
        // Applied after the scale, so the margin counts in card units: 36 units become 9 pixels
        // here.
        shape.translate(margin, margin);
        shape.fillPath(outline(QRectF(QPointF(0, 0), card.size())), color);
    }
    // The deviation shrinks with the image, 12 units to 3 pixels, and drawing into the full area
    // stretches the result back.
    painter.drawImage(area, gaussianBlurred(small, sigma * shadowScale));
}

} // namespace

CarouselPortrait::CarouselPortrait(QQuickItem *parent)
    : SpillPaintItem(parent) {
}

// The old picture stays in place until the new one arrives, and the repaint comes with it.
void CarouselPortrait::setCharacterId(const QString &id) {
    if (id == m_characterId)
        return;
    m_characterId = id;
    Q_EMIT characterIdChanged();
    fetchPicture();
}

void CarouselPortrait::setSelected(bool selected) {
    if (selected == m_selected)
        return;
    m_selected = selected;
    Q_EMIT selectedChanged();
    redraw();
}

// While QML sets the initial properties, fetchPicture() turns back at once; this makes the first
// request, with the properties in place.
void CarouselPortrait::componentComplete() {
    SpillPaintItem::componentComplete();
    fetchPicture();
}

void CarouselPortrait::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    SpillPaintItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        fetchPicture();
}

void CarouselPortrait::fetchPicture() {
    if (!isComponentComplete() || width() <= 0 || height() <= 0)
        return;
    // The number is captured by the continuation: if the size changes while request 1 is under
    // way, its answer finds m_fetch at 2 and is dropped.
    const int fetch = ++m_fetch;
    const double scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    CharacterArt::shared()
        .cardPictureLater(m_characterId, FaceExpression::happy, size(), scale)
        .then(this, [this, fetch](QImage picture) {
            if (fetch != m_fetch)
                return;
            // The answer may be a null picture, which leaves the gradient alone; the signal goes
            // out when the face appears or disappears, not when one face replaces another.
            const bool was = pictured();
            m_picture = std::move(picture);
            redraw();
            if (was != pictured())
                Q_EMIT picturedChanged();
        });
}

// Reckoned for the larger glow even when the card is not selected: 3 * 24 / 2 + 10 = 46. Selecting
// the card therefore needs no more room.
double CarouselPortrait::spill() const {
    return 3 * selectedBlur / 2 + shadowOffset.y();
}

void CarouselPortrait::paintSpilled(QPainter &painter, const QRectF &bounds) {
    const NaliaCharacter &character = NaliaCharacter::byID(m_characterId);
    const QColor dark = colorFromHex(character.color1);
    const QColor bright = colorFromHex(character.color2);
    QColor glow = bright;
    glow.setAlphaF(float(shadowOpacity));
    paintShadow(painter, bounds, glow, m_selected ? selectedBlur : plainBlur);

    // The card is drawn whole into a layer of its own, then cut to its outline.
    const double dpr = painter.device()->devicePixelRatio();
    const QRectF card(QPointF(0, 0), bounds.size());
    // Sized in device pixels, while the ratio set next keeps the drawing in card units: 200 by 300
    // at a ratio of 2 gives 400 by 600 pixels.
    QImage layer((card.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    QPainter inside(&layer);
    inside.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QLinearGradient colours(card.topRight(), card.bottomLeft());
    colours.setColorAt(0, bright);
    colours.setColorAt(1, dark);
    inside.fillRect(card, colours);
    if (!m_picture.isNull()) {
        // The face gets an image of its own because the fade below works on everything already
        // painted there; in the layer it would fade the gradient as well.
        QImage art(layer.size(), QImage::Format_ARGB32_Premultiplied);
        art.setDevicePixelRatio(dpr);
        art.fill(Qt::transparent);
        QPainter face(&art);
        face.setRenderHint(QPainter::SmoothPixmapTransform);
        face.drawImage(StageBackground::aspectFill(m_picture.size(), card.size()), m_picture);
        // Opaque in its upper half, fading out towards the foot.
        QLinearGradient fade(card.topLeft(), card.bottomLeft());
        fade.setColorAt(0, Qt::black);
        fade.setColorAt(0.5, Qt::black);
        fade.setColorAt(1, Qt::transparent);
        // Keeps what is painted, multiplied by the fade's alpha, so the black itself is not seen:
        // the face is whole down to half height, at half strength at three quarters and gone at
        // the foot.
        face.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        face.fillRect(card, fade);
        face.end();
        inside.drawImage(card, art);
    }
    cutToRoundedRect(inside, card, cornerRadius);
    // The layer has to be finished before it is drawn onto the item.
    inside.end();
    painter.drawImage(bounds, layer);
}
