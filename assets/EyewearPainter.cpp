/*
 * Draws a pair of glasses over a finished face. For each side paint() takes the outline from
 * lens(), fills the glass, then adds the arm and the rim, and the bridge goes last across both
 * lenses. Gold parts are stroked twice, a wide dark line under a narrower bright one, which gives
 * them an edge. Positions hang on FacePainter::kEyeY, so the glasses follow the eyes.
 */
#include "EyewearPainter.h"

#include "FacePainter.h"
#include "PaintKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QtMath>

using namespace PaintKit;

namespace {

const QColor kFrameGold("#D9A63A");
const QColor kFrameShadow("#6A4210");

} // namespace

EyewearPainter::EyewearPainter(const CharacterStyle &style)
    : m_style(style) {
}

QPainterPath EyewearPainter::lens(qreal side) const {
    const QPointF c(kMidX + side * 78, FacePainter::kEyeY + 6);
    // Multiplying x by the side mirrors the shape, so negative x points to the nose on both
    // lenses.
    const auto at = [&](qreal x, qreal y) { return c + QPointF(side * x, y); };
    QPainterPath path;
    switch (m_style.eyewear) {
    case Eyewear::Aviator:
        // The classic teardrop: a straight brow bar, the lens dropping toward the cheek.
        path.moveTo(at(-50, -42));
        path.cubicTo(at(-10, -50), at(44, -50), at(62, -40));
        path.cubicTo(at(80, -14), at(74, 46), at(30, 62));
        path.cubicTo(at(-6, 72), at(-46, 52), at(-54, 12));
        path.cubicTo(at(-58, -10), at(-58, -34), at(-50, -42));
        break;
    case Eyewear::Round:
        path.addEllipse(c + QPointF(0, -4), 54, 50);
        break;
    case Eyewear::Hexagon: {
        // Corners at 0°, 60° and so on put one point toward the nose and one toward the ear. The
        // shape is symmetric, so it needs no mirroring.
        QPolygonF hexagon;
        for (int i = 0; i < 6; ++i) {
            const qreal angle = qDegreesToRadians(60.0 * i);
            hexagon << c + QPointF(60 * qCos(angle), 50 * qSin(angle));
        }
        path.addPolygon(hexagon);
        // addPolygon() leaves the outline open; without closing it the rim would lack its last
        // edge.
        path.closeSubpath();
        break;
    }
    // Gives an empty path, which paint() avoids by returning before it asks for a lens.
    case Eyewear::None:
        break;
    }
    return path;
}

void EyewearPainter::paint(QPainter &painter) const {
    if (m_style.eyewear == Eyewear::None)
        return;
    for (qreal side : {-1.0, 1.0}) {
        const QPainterPath glass = lens(side);
        paintLensGlass(painter, glass);
        // Arm running back to the ear.
        const QRectF box = glass.boundingRect();
        // The side facing the ear: the left edge of the left lens, the right edge of the right
        // one.
        const qreal edge = side < 0 ? box.left() : box.right();
        painter.setPen(QPen(kFrameShadow, 8, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(edge, box.top() + 24),
                         QPointF(kMidX + side * (m_style.cheekHalfWidth + 4), box.top() + 30));
        // Thinner and 2 units higher than the dark line, so the shadow shows mostly along the
        // lower edge of the arm.
        painter.setPen(QPen(kFrameGold, 5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(edge, box.top() + 22),
                         QPointF(kMidX + side * (m_style.cheekHalfWidth + 4), box.top() + 28));
        // Frame: dark edge under a bright gold rim.
        painter.setBrush(Qt::NoBrush);
        // At 10 units under a rim of 6, a dark line of 2 units stays visible on each side. The rim
        // follows the glass and the arm, covering the edge of one and the start of the other.
        painter.setPen(QPen(kFrameShadow, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(glass);
        QLinearGradient rim(box.topLeft(), box.bottomRight());
        rim.setColorAt(0, QColor("#FFF1B8"));
        rim.setColorAt(0.5, kFrameGold);
        rim.setColorAt(1, QColor("#F4CF6A"));
        painter.setPen(QPen(QBrush(rim), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(glass);
    }
    paintBridge(painter);
}

void EyewearPainter::paintLensGlass(QPainter &painter, const QPainterPath &glass) const {
    const QRectF box = glass.boundingRect();
    QLinearGradient tint(box.topLeft(), box.bottomLeft());
    if (m_style.eyewear == Eyewear::Aviator) {
        // Shaded at the top, clear enough below to let the eyes read.
        tint.setColorAt(0, withAlpha(m_style.color1, 0.92));
        tint.setColorAt(0.3, withAlpha(m_style.color1, 0.55));
        tint.setColorAt(0.6, withAlpha(m_style.color2, 0.25));
        tint.setColorAt(1, withAlpha(m_style.color2, 0.1));
    } else {
        // Clear lenses get a faint sheen that fades downward, with alpha 60 of 255 at the top and
        // 20 at the bottom.
        tint.setColorAt(0, QColor(200, 230, 255, 60));
        tint.setColorAt(1, QColor(255, 255, 255, 20));
    }
    painter.fillPath(glass, tint);
    painter.save();
    // The thick streaks would spill over the outline without this clip. It has to be lifted again
    // before paint() strokes the rim, or the rim's outer half would vanish.
    painter.setClipPath(glass);
    painter.setPen(QPen(QColor(255, 255, 255, 120), 10, Qt::SolidLine, Qt::RoundCap));
    // Both streaks sit at the upper left of each lens and are not mirrored, which matches the
    // light from the upper left on the face.
    painter.drawLine(box.topLeft() + QPointF(box.width() * 0.3, 6),
                     box.topLeft() + QPointF(6, box.height() * 0.45));
    painter.setPen(QPen(QColor(255, 255, 255, 80), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(box.topLeft() + QPointF(box.width() * 0.5, 8),
                     box.topLeft() + QPointF(16, box.height() * 0.65));
    painter.restore();
}

void EyewearPainter::paintBridge(QPainter &painter) const {
    const qreal y = FacePainter::kEyeY;
    QPainterPath bridge;
    switch (m_style.eyewear) {
    case Eyewear::Aviator:
        // Meets the lens exactly where its outline starts: 78 - 50 = 28 units from the middle and
        // 42 - 6 = 36 above the eye line. Changing one means changing the other.
        bridge.moveTo(kMidX - 28, y - 36);
        bridge.lineTo(kMidX + 28, y - 36);
        bridge.moveTo(kMidX - 24, y - 8);
        bridge.quadTo(QPointF(kMidX, y - 22), QPointF(kMidX + 24, y - 8));
        break;
    case Eyewear::Round:
        // The round lens reaches to 78 - 54 = 24 units from the middle, so ends at 26 tuck into
        // the rim and leave no gap.
        bridge.moveTo(kMidX - 26, y - 6);
        bridge.quadTo(QPointF(kMidX, y - 24), QPointF(kMidX + 26, y - 6));
        break;
    // Serves the hexagon, as None never gets this far.
    default:
        bridge.moveTo(kMidX - 20, y - 8);
        bridge.lineTo(kMidX + 20, y - 8);
        break;
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kFrameShadow, 9, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(bridge);
    painter.setPen(QPen(kFrameGold, 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(bridge);
}
