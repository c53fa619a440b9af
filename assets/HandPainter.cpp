#include "HandPainter.h"

#include "PaintKit.h"

#include <QPainter>
#include <QRadialGradient>

using namespace PaintKit;

HandPainter::HandPainter(const CharacterStyle &style)
    : m_style(style) {
}

void HandPainter::paintChinHand(QPainter &painter) const {
    const bool bareArm =
        m_style.outfit == Outfit::TankTop || m_style.outfit == Outfit::OffShoulderChains;
    const qreal size = m_style.shoulderHalfWidth / 300.0;
    painter.save();
    // Laid out around the fist at the origin; the fingertip stays on the chin at any size.
    const QPointF fingertip(-72, -112);
    painter.translate(QPointF(530, 626));
    painter.scale(size, size);
    painter.translate(-fingertip);

    // Forearm, leaving the picture at the bottom.
    QPainterPath arm(QPointF(-44, 10));
    arm.cubicTo(QPointF(-30, 120), QPointF(10, 220), QPointF(40, 320));
    arm.lineTo(QPointF(150, 320));
    arm.cubicTo(QPointF(110, 210), QPointF(70, 110), QPointF(52, 6));
    arm.closeSubpath();
    if (bareArm)
        fillVertical(painter, arm, m_style.skin, m_style.skinShade);
    else
        fillVertical(painter, arm, m_style.color1.lighter(130), m_style.color1.darker(120));

    // The fist, lit from the upper left.
    QPainterPath fist;
    fist.addRoundedRect(QRectF(-58, -52, 116, 100), 42, 42);
    QRadialGradient skin(QPointF(-20, -30), 110);
    skin.setColorAt(0, m_style.skinLight);
    skin.setColorAt(0.6, m_style.skin);
    skin.setColorAt(1, m_style.skinShade);
    painter.setPen(QPen(withAlpha(m_style.skinShade.darker(130), 0.9), 3));
    painter.setBrush(skin);
    painter.drawPath(fist);

    // Folded fingers and the thumb across them.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(
        QPen(withAlpha(m_style.skinShade.darker(130), 0.8), 4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const qreal y = -22 + i * 24;
        QPainterPath fold(QPointF(-50, y));
        fold.quadTo(QPointF(-20, y + 8), QPointF(10, y + 2));
        painter.drawPath(fold);
    }
    QPainterPath thumb(QPointF(-40, 30));
    thumb.cubicTo(QPointF(-10, 44), QPointF(30, 30), QPointF(46, 6));
    painter.setPen(
        QPen(withAlpha(m_style.skinShade.darker(120), 0.9), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(thumb);

    // The index finger, pointing up to the chin.
    const QPainterPath finger =
        taperedStroke(QPointF(-30, -40), {QPointF(-44, -70), QPointF(-60, -96), fingertip}, 36, 30);
    painter.setPen(QPen(withAlpha(m_style.skinShade.darker(130), 0.9), 3));
    painter.setBrush(skin);
    painter.drawPath(finger);
    if (m_style.feminine) {
        // A polished nail in the colour of her lips.
        painter.save();
        painter.translate(fingertip + QPointF(5, 8));
        painter.rotate(-56);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_style.lips);
        painter.drawEllipse(QPointF(0, 0), 12, 8);
        painter.restore();
    }
    painter.restore();
}
