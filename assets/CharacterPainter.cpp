/*
 * Renders a character by stacking painters on one canvas that both picture sizes share. portrait()
 * and widePortrait() prepare a transparent image and a transform, then hand over to paint(), which
 * works in canvas units whatever the pixel size. paint() draws strictly back to front, each layer
 * hiding the edges of the one below, so the order of its calls is part of the result. headPath()
 * is the common outline: the head is filled with it, and HairPainter receives it to fit the hair.
 */
#include "CharacterPainter.h"

#include "EyewearPainter.h"
#include "FacePainter.h"
#include "HairPainter.h"
#include "HandPainter.h"
#include "OutfitPainter.h"
#include "PaintKit.h"

#include <QPainter>
#include <QRadialGradient>

using namespace PaintKit;

namespace {

// Heights of the head's landmarks in canvas units, growing downward. The neck shadow and chin
// highlight also hang on kChinY, so they follow when it moves.
constexpr qreal kHeadTop = 185;
constexpr qreal kCheekY = 420;
constexpr qreal kJawY = 585;
constexpr qreal kChinY = 642;

QImage transparentImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels; without this fill, leftovers would show around the
    // figure.
    image.fill(Qt::transparent);
    return image;
}

} // namespace

CharacterPainter::CharacterPainter(const CharacterStyle &style)
    : m_style(style) {
}

QImage CharacterPainter::portrait(Expression expression, int frame, int size) const {
    QImage image = transparentImage(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates are canvas units: a 1024 pixel picture of the 1000 unit canvas
    // scales by 1.024.
    painter.scale(size / kCanvas, size / kCanvas);
    paint(painter, expression, frame);
    return image;
}

QImage CharacterPainter::widePortrait(Expression expression, int frame, int height) const {
    constexpr qreal kAspect = 1.44;
    QImage image = transparentImage(qRound(height * kAspect), height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(height / kCanvas, height / kCanvas);
    // The wide canvas is 1440 units across, so shifting by 1000 × 0.44 / 2 = 220 centres the
    // figure. The shift follows the scale and is therefore in canvas units as well.
    painter.translate(kCanvas * (kAspect - 1) / 2, 0);
    // A pool of light on the stage floor behind the figure.
    softSpot(painter, QPointF(kMidX, 930), 620, 90, withAlpha(m_style.color2, 0.45));
    paint(painter, expression, frame);
    return image;
}

QPainterPath CharacterPainter::headPath() const {
    const qreal cw = m_style.cheekHalfWidth;
    const qreal jw = m_style.jawHalfWidth;
    const qreal chw = m_style.chinHalfWidth;
    // The points run from the crown down one side to the chin; each triple is two control points
    // and an end point. The controls on either side of the cheek share its x, which keeps the
    // outline vertical and smooth there. The last control lies at chin height, so the two halves
    // meet without a point.
    return symmetricPath(
        {kMidX, kHeadTop},
        {{{kMidX + cw * 0.62, kHeadTop}, {kMidX + cw, kHeadTop + 70}, {kMidX + cw, kCheekY}},
         {{kMidX + cw, kCheekY + 80},
          {kMidX + jw + (cw - jw) * 0.5, kJawY - 40},
          {kMidX + jw, kJawY}},
         {{kMidX + jw * 0.7, kJawY + 38}, {kMidX + chw + 14, kChinY}, {kMidX, kChinY}}});
}

void CharacterPainter::paint(QPainter &painter, Expression expression, int frame) const {
    const ExpressionFace face = ExpressionFace::of(expression, m_style);
    const HairPainter hair(m_style, headPath());
    const OutfitPainter outfit(m_style);
    const FacePainter features(m_style);

    // Back hair lies behind everything, the outfit covers the base of the neck, and the head
    // covers the inner half of the ears. Beard and freckles go under the features, while front
    // hair and glasses go over them.
    hair.paintBack(painter);
    paintNeck(painter);
    outfit.paintBody(painter);
    paintEars(painter);
    paintHead(painter);
    hair.paintFacialHair(painter);
    paintFreckles(painter);
    features.paintFeatures(painter, face, frame);
    hair.paintFront(painter);
    outfit.paintEarrings(painter);
    EyewearPainter(m_style).paint(painter);
    // Of the expressions, Thinking alone sets this mark. The hand comes after the face so that it
    // rests in front of the chin.
    if (face.marks & FaceMark::ChinHand)
        HandPainter(m_style).paintChinHand(painter);
    features.paintMarks(painter, face);
}

void CharacterPainter::paintNeck(QPainter &painter) const {
    const qreal nw = m_style.neckHalfWidth;
    // The neck starts at 540, well above the chin at 642, so the head painted later hides its flat
    // upper edge.
    QPainterPath neck(QPointF(kMidX - nw, 540));
    neck.lineTo(kMidX + nw, 540);
    neck.cubicTo(QPointF(kMidX + nw, 650), QPointF(kMidX + nw + 4, 700),
                 QPointF(kMidX + nw + 24, 760));
    neck.lineTo(kMidX - nw - 24, 760);
    neck.cubicTo(QPointF(kMidX - nw - 4, 700), QPointF(kMidX - nw, 650), QPointF(kMidX - nw, 540));
    fillVertical(painter, neck, m_style.skinShade.darker(115), m_style.skin);
    painter.save();
    // Keeps the soft shadow inside the neck. The surrounding save and restore stop the clip from
    // cutting off later layers.
    painter.setClipPath(neck);
    // The jaw shades the top of the neck.
    softSpot(painter, QPointF(kMidX, kChinY + 6), nw * 1.5, 46,
             withAlpha(m_style.skinShade.darker(140), 0.8));
    painter.restore();
}

void CharacterPainter::paintEars(QPainter &painter) const {
    for (qreal side : {-1.0, 1.0}) {
        // With a cheek half-width of 160 the ear spans 131 to 185 units from the middle, and
        // paintHead() then covers its inner part.
        const QPointF c(kMidX + side * (m_style.cheekHalfWidth - 2), 458);
        QRadialGradient gradient(c + QPointF(side * 6, -8), 48);
        gradient.setColorAt(0, m_style.skinLight);
        gradient.setColorAt(1, m_style.skinShade);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(c, 27, 45);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(
            QPen(withAlpha(m_style.skinShade.darker(130), 0.8), 4, Qt::SolidLine, Qt::RoundCap));
        QPainterPath fold(c + QPointF(side * 6, -26));
        fold.cubicTo(c + QPointF(side * 18, -14), c + QPointF(side * 16, 18),
                     c + QPointF(side * 2, 26));
        painter.drawPath(fold);
    }
}

void CharacterPainter::paintHead(QPainter &painter) const {
    const QPainterPath head = headPath();
    painter.fillPath(head, m_style.skin);
    painter.save();
    painter.setClipPath(head);
    // Light from the upper left, a darker rim, and a warm glow on the cheeks.
    QRadialGradient rim(QPointF(kMidX, 410), 250);
    // The rim starts at 62% of the radius, 155 units out. Its inner stop is the same colour at
    // zero alpha, so the fade brings in no other hue.
    rim.setColorAt(0.62, withAlpha(m_style.skinShade, 0));
    rim.setColorAt(1, withAlpha(m_style.skinShade, 0.95));
    painter.fillPath(head, rim);
    softSpot(painter, QPointF(455, 360), 170, 150, withAlpha(m_style.skinLight, 0.75));
    softSpot(painter, QPointF(kMidX, kChinY - 30), 60, 26, withAlpha(m_style.skinLight, 0.45));
    painter.restore();
    // A fine contour keeps the face distinct on any backdrop and at small sizes.
    painter.setBrush(Qt::NoBrush);
    // Drawn after the clip is lifted, since the clip would cut away the outer half of the line.
    painter.setPen(QPen(withAlpha(m_style.skinShade.darker(160), 0.7), 3));
    painter.drawPath(head);
}

void CharacterPainter::paintFreckles(QPainter &painter) const {
    if (!m_style.freckles)
        return;
    // paintHead() leaves its contour pen set, which would outline every dot.
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(m_style.skinShade.darker(120), 0.65));
    const QPointF spots[] = {{-18, 0}, {0, 10}, {18, -4}, {-6, 22}, {14, 20}, {-26, 18}};
    for (qreal side : {-1.0, 1.0}) {
        // The side multiplies the whole offset, so the right cheek mirrors the left: the first
        // spot lands 82 units from the middle on both.
        for (const QPointF &spot : spots)
            painter.drawEllipse(QPointF(kMidX + side * (100 + spot.x()), 490 + spot.y()), 3.6, 3.2);
    }
}
