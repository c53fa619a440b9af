/*
 * Builds one body outline from the character's neck and shoulder measurements, then fills it with
 * skin or fabric and layers the outfit's details on top. Later layers hide the seams of earlier
 * ones, so the order of the drawing calls matters. Garment pieces are drawn generously and
 * intersected with the outline, so they end exactly at the body's edge. Earrings are a separate
 * pass that hangs from the cheek width instead of the shoulders.
 */
#include "OutfitPainter.h"

#include "PaintKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

using namespace PaintKit;

namespace {

// Lower edge of the body outline, in canvas units.
constexpr qreal kBottom = 1010;
// Shapes clipped to the body reach past its lower edge, so no two edges coincide.
constexpr qreal kBelow = 1060;

// Point on a quadratic Bezier curve for t from 0 to 1. Halfway along it is a quarter of each end
// plus half the control point, so a curve sags only half as far as its control.
QPointF quadPoint(const QPointF &a, const QPointF &control, const QPointF &b, qreal t) {
    const qreal u = 1 - t;
    return u * u * a + 2 * u * t * control + t * t * b;
}

} // namespace

OutfitPainter::OutfitPainter(const CharacterStyle &style)
    : m_style(style) {
}

// Only the right half is listed; symmetricPath mirrors it, which is why the list has to start and
// finish on the centre line. The lift cancels out in the middle: with a lift of 30, top is 670 but
// the centre stays at 700, so the shoulders rise while the base of the neck stays put.
QPainterPath OutfitPainter::bodyPath() const {
    const qreal nw = m_style.neckHalfWidth;
    const qreal sw = m_style.shoulderHalfWidth;
    const qreal top = 700 - m_style.shoulderLift;
    // Raised shoulders rise beside the neck, not behind it.
    const qreal centre = top + m_style.shoulderLift;
    return symmetricPath(
        {kMidX, centre},
        {{{kMidX + nw * 0.5, centre}, {kMidX + nw + 20, top + 12}, {kMidX + nw + 70, top + 44}},
         {{kMidX + sw - 100, top + 70}, {kMidX + sw - 10, top + 72}, {kMidX + sw + 8, top + 160}},
         {{kMidX + sw + 16, 900}, {kMidX + sw + 18, 950}, {kMidX + sw + 20, kBottom}},
         {{kMidX + sw / 2, kBottom}, {kMidX + 60, kBottom}, {kMidX, kBottom}}});
}

// The outline is built once and handed to the outfit's routine, which fills it completely before
// adding details.
void OutfitPainter::paintBody(QPainter &painter) const {
    const QPainterPath body = bodyPath();
    switch (m_style.outfit) {
    case Outfit::OffShoulderChains:
        paintOffShoulder(painter, body);
        break;
    case Outfit::WrapDressPearls:
        paintWrapDress(painter, body);
        break;
    case Outfit::Bomber:
        paintBomber(painter, body);
        break;
    case Outfit::HoodieHeadphones:
        paintHoodie(painter, body);
        break;
    case Outfit::TankTop:
        paintTankTop(painter, body);
        break;
    }
}

// Base layer for outfits that leave the shoulders bare. The painter's pen, brush and clip are
// restored at the end, so callers can go on with their own state.
void OutfitPainter::paintSkinBody(QPainter &painter, const QPainterPath &body) const {
    fillVertical(painter, body, m_style.skin, m_style.skinShade);
    painter.save();
    painter.setClipPath(body);
    const qreal sw = m_style.shoulderHalfWidth;
    // The highlights reach 50 units beyond the shoulder half width, further than the outline goes,
    // so they depend on the clip set above.
    for (qreal side : {-1.0, 1.0})
        softSpot(painter, QPointF(kMidX + side * (sw - 70), 800), 120, 70,
                 withAlpha(m_style.skinLight, 0.7));
    // Collarbones.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(
        QPen(withAlpha(m_style.skinShade.darker(120), 0.6), 5, Qt::SolidLine, Qt::RoundCap));
    for (qreal side : {-1.0, 1.0}) {
        // The collarbones move up with the shoulders; with a fixed height they would sink into the
        // chest on a character with raised shoulders.
        const qreal y = 776 - m_style.shoulderLift;
        QPainterPath bone(QPointF(kMidX + side * 40, y));
        bone.cubicTo(QPointF(kMidX + side * 90, y - 6), QPointF(kMidX + side * 140, y - 16),
                     QPointF(kMidX + side * 190, y - 6));
        painter.drawPath(bone);
    }
    painter.restore();
}

// The gradient spans the shape's own bounding box, so even a small piece runs from light to dark.
// The two highlights are placed by the shoulders instead, and the clip lets them show only where
// the shape reaches them.
void OutfitPainter::paintFabric(QPainter &painter, const QPainterPath &shape,
                                const QColor &colour) const {
    fillVertical(painter, shape, colour.lighter(125), colour.darker(125));
    painter.save();
    painter.setClipPath(shape);
    const qreal sw = m_style.shoulderHalfWidth;
    for (qreal side : {-1.0, 1.0})
        softSpot(painter, QPointF(kMidX + side * (sw - 60), 820), 130, 80,
                 withAlpha(colour.lighter(170), 0.45));
    painter.restore();
}

void OutfitPainter::paintOffShoulder(QPainter &painter, const QPainterPath &body) const {
    paintSkinBody(painter, body);
    const qreal sw = m_style.shoulderHalfWidth;
    QPainterPath neckline(QPointF(kMidX - sw - 40, 860));
    // The ends lie 40 units outside the shoulder half width, beyond the body's widest point at 20,
    // so the neckline cuts right across the outline. It dips from 860 at the ends to 890 in the
    // middle.
    neckline.cubicTo(QPointF(kMidX - 160, 900), QPointF(kMidX + 160, 900),
                     QPointF(kMidX + sw + 40, 860));
    QPainterPath below = neckline;
    below.lineTo(kMidX + sw + 40, kBelow);
    below.lineTo(kMidX - sw - 40, kBelow);
    below.closeSubpath();
    const QPainterPath top = body.intersected(below);
    paintFabric(painter, top, m_style.color1);
    // A ruffled coral trim along the neckline.
    painter.save();
    painter.setClipPath(body);
    painter.setPen(Qt::NoPen);
    // The 25 ovals are 48 units wide and set closer than that, about 30 apart at most for a
    // shoulder half width of 300, so they overlap into one ruffle and hide the seam between skin
    // and fabric.
    for (int i = 0; i <= 24; ++i) {
        const QPointF at = neckline.pointAtPercent(i / 24.0);
        QRadialGradient ruffle(at + QPointF(-4, -6), 26);
        ruffle.setColorAt(0, m_style.color2.lighter(120));
        ruffle.setColorAt(1, m_style.color2.darker(125));
        painter.setBrush(ruffle);
        painter.drawEllipse(at + QPointF(0, 8), 24, 20);
    }
    painter.restore();
    // Drawn from shortest to longest, so a longer chain lies over a shorter one wherever they
    // meet.
    paintChain(painter, 55, 8);
    paintChain(painter, 95, 9);
    paintChain(painter, 140, 10);
    // A gold medallion on the longest chain.
    const QPointF medallion(kMidX, 700 + 140 * 0.5 + 58);
    // The medallion covers y 802 to 854, which hides the lowest point of the longest chain at 851.
    // Its position repeats that chain's sag of 140, so the two values have to change together.
    fillGold(painter, ellipse(medallion, 26, 26));
    painter.setPen(QPen(QColor("#7A4C0C"), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(medallion, 26, 26);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 250, 220, 230));
    painter.drawPath(sparkle(medallion, 15));
}

// One number shapes the whole chain: a larger sag hangs deeper, starts wider and uses more links.
// With a sag of 55 the ends sit at 721.5 and the control at 802, which puts the lowest point near
// 762. The link size is the half length of a link along the chain.
void OutfitPainter::paintChain(QPainter &painter, qreal sag, qreal linkSize) const {
    const qreal nw = m_style.neckHalfWidth;
    // Longer chains rest further out on the collarbones.
    const qreal spread = nw + 4 + sag * 0.3;
    const QPointF left(kMidX - spread, 716 + sag * 0.1);
    const QPointF right(kMidX + spread, 716 + sag * 0.1);
    const QPointF control(kMidX, 716 + sag * 2 - 24);
    // Longer chains get more links to limit the gaps; a sag of 55 gives 56 steps and so 57 links,
    // a sag of 140 gives 83.
    const int links = int(40 + sag * 0.3);
    for (int i = 0; i <= links; ++i) {
        const qreal t = qreal(i) / links;
        const QPointF at = quadPoint(left, control, right, t);
        // A second point slightly further along gives the direction of the curve, which turns the
        // link to follow the chain. The clamp keeps that point from running past the end.
        const QPointF ahead = quadPoint(left, control, right, qMin(1.0, t + 0.01));
        const qreal angle = qRadiansToDegrees(qAtan2(ahead.y() - at.y(), ahead.x() - at.x()));
        painter.save();
        painter.translate(at);
        painter.rotate(angle);
        // Alternating tall and narrow ovals look like links seen face on and edge on in turn.
        const bool flat = i % 2 == 0;
        const QPainterPath link =
            ellipse({0, 0}, linkSize, flat ? linkSize * 0.62 : linkSize * 0.35);
        fillGold(painter, link);
        painter.setPen(QPen(QColor("#6A3F08"), 1.6));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(link);
        painter.restore();
    }
}

// The dress covers the whole body first and the skin of the neckline is painted over it, so the
// lapels have to come after both to cover the edge between them.
void OutfitPainter::paintWrapDress(QPainter &painter, const QPainterPath &body) const {
    paintFabric(painter, body, m_style.color1);
    const qreal nw = m_style.neckHalfWidth;
    QPainterPath vee(QPointF(kMidX - nw - 40, 712));
    vee.cubicTo(QPointF(kMidX - nw, 800), QPointF(kMidX - 30, 880), QPointF(kMidX, 905));
    vee.cubicTo(QPointF(kMidX + 30, 880), QPointF(kMidX + nw, 800), QPointF(kMidX + nw + 40, 712));
    vee.closeSubpath();
    const QPainterPath skin = vee.intersected(body);
    // The skin runs from shade to light here, the reverse of the bare shoulders, which darkens it
    // close under the neck.
    fillVertical(painter, skin, m_style.skinShade, m_style.skin);
    // Rose satin lapels along both edges of the neckline.
    painter.setBrush(Qt::NoBrush);
    for (qreal side : {-1.0, 1.0}) {
        QPainterPath edge(QPointF(kMidX + side * (nw + 48), 712));
        // Each lapel starts 8 units outside the neckline and is 34 wide, so it covers the edge on
        // both sides. At the bottom each one crosses the centre line by 8 units, and the right
        // one, drawn last, lies on top like a wrapped front.
        edge.cubicTo(QPointF(kMidX + side * (nw + 8), 800), QPointF(kMidX + side * 22, 884),
                     QPointF(kMidX - side * 8, kBottom));
        QLinearGradient satin(QPointF(kMidX + side * 120, 720), QPointF(kMidX, 1000));
        satin.setColorAt(0, m_style.color2.lighter(130));
        satin.setColorAt(0.5, m_style.color2);
        satin.setColorAt(1, m_style.color2.darker(140));
        painter.setPen(QPen(QBrush(satin), 34, Qt::SolidLine, Qt::FlatCap));
        painter.drawPath(edge);
    }
    paintPearls(painter);
}

// Eighteen pearls along a curve that drops from 716 at the neck to 758 in the middle. Each
// gradient is centred up and to the left of its pearl, which makes the flat disc look round.
void OutfitPainter::paintPearls(QPainter &painter) const {
    const qreal nw = m_style.neckHalfWidth;
    const QPointF left(kMidX - nw - 6, 716);
    const QPointF right(kMidX + nw + 6, 716);
    const QPointF control(kMidX, 800);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i <= 17; ++i) {
        const QPointF at = quadPoint(left, control, right, i / 17.0);
        QRadialGradient pearl(at + QPointF(-3, -3), 10);
        pearl.setColorAt(0, Qt::white);
        pearl.setColorAt(0.7, QColor("#EDE4F0"));
        pearl.setColorAt(1, QColor("#B9A8C4"));
        painter.setBrush(pearl);
        painter.drawEllipse(at, 8.5, 8.5);
    }
}

// The jacket fills the body and the tee is painted over its middle, so the opening is really the
// tee's shape. Collar and zips follow last because they cover the border between the two.
void OutfitPainter::paintBomber(QPainter &painter, const QPainterPath &body) const {
    paintFabric(painter, body, m_style.color1);
    const qreal nw = m_style.neckHalfWidth;
    // The tee shows between the open fronts of the jacket.
    QPainterPath tee(QPointF(kMidX - nw - 34, 712));
    tee.lineTo(kMidX + nw + 34, 712);
    tee.cubicTo(QPointF(kMidX + nw + 20, 800), QPointF(kMidX + 80, 900),
                QPointF(kMidX + 70, kBelow));
    tee.lineTo(kMidX - 70, kBelow);
    tee.cubicTo(QPointF(kMidX - 80, 900), QPointF(kMidX - nw - 20, 800),
                QPointF(kMidX - nw - 34, 712));
    tee.closeSubpath();
    const QPainterPath shirt = tee.intersected(body);
    fillVertical(painter, shirt, m_style.color2.lighter(115), m_style.color2.darker(120));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(m_style.color2.darker(140), 10, Qt::SolidLine, Qt::RoundCap));
    QPainterPath crew(QPointF(kMidX - nw - 6, 716));
    // The neckband reaches y 753 in the middle, halfway between its ends and its control point.
    crew.quadTo(QPointF(kMidX, 790), QPointF(kMidX + nw + 6, 716));
    painter.drawPath(crew);
    // Ribbed teal collar and the zip edges of the jacket.
    for (qreal side : {-1.0, 1.0}) {
        QPainterPath collar(QPointF(kMidX + side * (nw + 30), 700));
        collar.cubicTo(QPointF(kMidX + side * (nw + 20), 760),
                       QPointF(kMidX + side * (nw + 40), 820),
                       QPointF(kMidX + side * (nw + 44), 860));
        painter.setPen(QPen(m_style.color2, 30, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(collar);
        painter.setPen(QPen(m_style.color1, 5, Qt::SolidLine, Qt::RoundCap));
        // The same curve shifted 6 units outwards gives the collar a thin rib line that stays
        // parallel to its edge.
        painter.drawPath(collar.translated(side * 6, 0));
        // The zip starts at the height where the collar ends, 860, so both read as one continuous
        // jacket edge.
        QPainterPath zip(QPointF(kMidX + side * (nw + 46), 860));
        zip.cubicTo(QPointF(kMidX + side * (nw + 40), 920), QPointF(kMidX + side * 80, 960),
                    QPointF(kMidX + side * 76, kBottom));
        painter.setPen(QPen(QColor("#C9CED6"), 6, Qt::DashLine, Qt::FlatCap));
        painter.drawPath(zip);
    }
}

// Layers run from the body outwards: fabric, folded hood, drawstrings and finally the headphones,
// which rest on top of the hood.
void OutfitPainter::paintHoodie(QPainter &painter, const QPainterPath &body) const {
    paintFabric(painter, body, m_style.color1);
    const qreal nw = m_style.neckHalfWidth;
    // The hood lies folded around the neck, its lining showing.
    QPainterPath hood(QPointF(kMidX - nw - 80, 760));
    hood.cubicTo(QPointF(kMidX - nw - 70, 690), QPointF(kMidX + nw + 70, 690),
                 QPointF(kMidX + nw + 80, 760));
    hood.cubicTo(QPointF(kMidX + nw + 40, 830), QPointF(kMidX - nw - 40, 830),
                 QPointF(kMidX - nw - 80, 760));
    hood.closeSubpath();
    QPainterPath neckHole = ellipse({kMidX, 742}, nw + 22, 44);
    // In the middle the hood spans about 707 to 812 and the hole 698 to 786. Subtracting it
    // therefore leaves the ring open at the top, with a band of roughly 26 units below the throat.
    const QPainterPath ring = hood.subtracted(neckHole).intersected(body);
    paintFabric(painter, ring, mix(m_style.color1, m_style.color2, 0.35));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(m_style.color2, 8));
    painter.drawPath(neckHole.intersected(body));
    // Drawstrings.
    for (qreal side : {-1.0, 1.0}) {
        painter.setPen(QPen(m_style.color2.lighter(130), 7, Qt::SolidLine, Qt::RoundCap));
        const QPointF top(kMidX + side * 34, 800);
        const QPointF end(kMidX + side * 40, 930);
        painter.drawLine(top, end);
        // A short, paler stroke continues each string by 18 units as its tip.
        painter.setPen(QPen(QColor("#D8DCF5"), 9, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(end, end + QPointF(0, 18));
    }
    paintHeadphones(painter);
}

// The band is drawn before the cups because its ends lie inside them, 10 units from each cup's
// centre, and would otherwise show as round stubs on the shells.
void OutfitPainter::paintHeadphones(QPainter &painter) const {
    const qreal nw = m_style.neckHalfWidth;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor("#2A2D3A"), 16, Qt::SolidLine, Qt::RoundCap));
    QPainterPath band(QPointF(kMidX - nw - 54, 730));
    band.cubicTo(QPointF(kMidX - nw - 20, 800), QPointF(kMidX + nw + 20, 800),
                 QPointF(kMidX + nw + 54, 730));
    painter.drawPath(band);
    for (qreal side : {-1.0, 1.0}) {
        const QPointF cup(kMidX + side * (nw + 64), 742);
        QRadialGradient shell(cup + QPointF(-10, -14), 60);
        shell.setColorAt(0, QColor("#5A5F73"));
        shell.setColorAt(1, QColor("#15161C"));
        painter.setPen(Qt::NoPen);
        painter.setBrush(shell);
        painter.drawEllipse(cup, 46, 54);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(m_style.color2.lighter(140), 6));
        painter.drawEllipse(cup, 30, 36);
        softSpot(painter, cup, 24, 28, withAlpha(m_style.color2.lighter(150), 0.6));
    }
}

// Skin and muscle shading come before the shirt, so the fabric covers whatever shading falls
// beneath it and only the bare parts keep it.
void OutfitPainter::paintTankTop(QPainter &painter, const QPainterPath &body) const {
    paintSkinBody(painter, body);
    const qreal nw = m_style.neckHalfWidth;
    const qreal sw = m_style.shoulderHalfWidth;
    painter.save();
    painter.setClipPath(body);
    // Muscle: rounded shoulders, the chest line and the trapezius slope.
    for (qreal side : {-1.0, 1.0}) {
        // The dark spot goes down first and the highlight, set further in and higher, overlaps it;
        // swapping them would dull the lit top of the shoulder.
        softSpot(painter, QPointF(kMidX + side * (sw - 40), 860), 90, 110,
                 withAlpha(m_style.skinShade.darker(115), 0.55));
        softSpot(painter, QPointF(kMidX + side * (sw - 95), 820), 90, 70,
                 withAlpha(m_style.skinLight, 0.8));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(
            QPen(withAlpha(m_style.skinShade.darker(125), 0.7), 6, Qt::SolidLine, Qt::RoundCap));
        QPainterPath delt(QPointF(kMidX + side * (sw - 120), 790));
        delt.cubicTo(QPointF(kMidX + side * (sw - 150), 860),
                     QPointF(kMidX + side * (sw - 130), 940),
                     QPointF(kMidX + side * (sw - 90), kBottom));
        painter.drawPath(delt);
    }
    painter.restore();
    // The straps and neckline rise with the shoulders, while the lower corners stay at fixed
    // heights, so a lift of 30 starts the straps at 715 and lengthens the armholes.
    const qreal strap = 745 - m_style.shoulderLift;
    QPainterPath tank(QPointF(kMidX - nw - 40, strap));
    tank.lineTo(kMidX - nw + 2, strap);
    // Both controls lie 105 below the straps, so the neckline dips by three quarters of that,
    // about 79 units.
    tank.cubicTo(QPointF(kMidX - nw + 20, strap + 105), QPointF(kMidX + nw - 20, strap + 105),
                 QPointF(kMidX + nw - 2, strap));
    tank.lineTo(kMidX + nw + 40, strap);
    tank.cubicTo(QPointF(kMidX + nw + 70, strap + 105), QPointF(kMidX + sw - 150, 900),
                 QPointF(kMidX + sw - 130, kBelow));
    tank.lineTo(kMidX - sw + 130, kBelow);
    tank.cubicTo(QPointF(kMidX - sw + 150, 900), QPointF(kMidX - nw - 70, strap + 105),
                 QPointF(kMidX - nw - 40, strap));
    tank.closeSubpath();
    const QPainterPath shirt = tank.intersected(body);
    paintFabric(painter, shirt, m_style.color2);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(m_style.color1, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Stroking the already intersected shape puts the trim along the armholes and neckline and
    // also along the body's edge.
    painter.drawPath(shirt);
    painter.setPen(QPen(withAlpha(m_style.color1, 0.5), 5, Qt::SolidLine, Qt::RoundCap));
    QPainterPath chest(QPointF(kMidX - 150, 930));
    chest.quadTo(QPointF(kMidX - 60, 960), QPointF(kMidX, 900));
    chest.quadTo(QPointF(kMidX + 60, 960), QPointF(kMidX + 150, 930));
    painter.drawPath(chest);
}

// Outfits other than the two handled here get no earrings. The lobes follow the cheek width, so a
// wider face moves them outwards.
void OutfitPainter::paintEarrings(QPainter &painter) const {
    const qreal cw = m_style.cheekHalfWidth;
    for (qreal side : {-1.0, 1.0}) {
        const QPointF lobe(kMidX + side * (cw - 2), 500);
        if (m_style.outfit == Outfit::OffShoulderChains) {
            QPainterPath hoop = ellipse(lobe + QPointF(0, 36), 30, 36);
            // Removing an oval 7 units smaller all round leaves a ring, needed because the gold
            // fill would otherwise cover the whole disc. The hoop's centre is one vertical radius
            // below the lobe, so its top touches the ear.
            hoop = hoop.subtracted(ellipse(lobe + QPointF(0, 36), 23, 29));
            fillGold(painter, hoop);
        } else if (m_style.outfit == Outfit::WrapDressPearls) {
            painter.setPen(QPen(QColor("#D9B45A"), 3));
            painter.drawLine(lobe, lobe + QPointF(0, 18));
            QRadialGradient pearl(lobe + QPointF(-4, 22), 14);
            pearl.setColorAt(0, Qt::white);
            pearl.setColorAt(1, QColor("#B9A8C4"));
            painter.setPen(Qt::NoPen);
            painter.setBrush(pearl);
            // The pearl's top is 15 units below the lobe and the wire is 18 long, so the pearl
            // covers the wire's end.
            painter.drawEllipse(lobe + QPointF(0, 28), 11, 13);
        }
    }
}
