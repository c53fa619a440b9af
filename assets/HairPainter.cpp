/*
 * Builds hair and beards as filled paths by adding and cutting simple shapes, then decorates them
 * with light strands, arcs or dots. paintBack gives the layer behind the head, and paintFront the
 * hair over the forehead together with its shadow, so the skin has to be painted between the two.
 * paintFacialHair is a separate pass over the lower face. The style picks the shapes, and the head
 * outline passed in decides where hair stops and skin shows, so it has to be the same outline the
 * skin is painted with.
 */
#include "HairPainter.h"

#include "PaintKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

using namespace PaintKit;

namespace {

struct Circle {
    QPointF centre;
    qreal radius;
};

// The big curls of the glamorous hair, as a cloud of overlapping circles.
const Circle kCurls[] = {{{500, 190}, 150}, {{360, 235}, 122}, {{640, 235}, 122}, {{290, 360}, 112},
                         {{710, 360}, 112}, {{270, 495}, 106}, {{730, 495}, 106}, {{285, 625}, 96},
                         {{715, 625}, 96},  {{325, 735}, 80},  {{675, 735}, 80},  {{400, 690}, 90},
                         {{600, 690}, 90}};

// The region is far larger than the face, from x 250 to 750 and down to y 1000, because
// faceOpening later cuts it to the head. side is the height of the hairline at the temples, and
// top sets how high it bows on its way to the parting. With (440, 265, 462, 252) it leaves the
// temples at y 440, bends around y 305 and peaks at (462, 252).
QPainterPath hairline(qreal side, qreal top, qreal partX, qreal partY) {
    // Region below a hairline that runs from the temples up to a parting at (partX, partY).
    QPainterPath path(QPointF(250, 1000));
    path.lineTo(250, side);
    path.lineTo(345, side);
    path.cubicTo(QPointF(350, top + 40), QPointF(partX - 70, partY + 4), QPointF(partX, partY));
    path.cubicTo(QPointF(partX + 90, partY + 6), QPointF(650, top + 40), QPointF(655, side));
    path.lineTo(750, side);
    path.lineTo(750, 1000);
    path.closeSubpath();
    return path;
}

} // namespace

HairPainter::HairPainter(const CharacterStyle &style, const QPainterPath &head)
    : m_style(style)
    , m_head(head) {
}

// The gradient runs over the bounding box of the shape, so every hairstyle goes from light at the
// top to dark at the ends whatever its height. The clip keeps the soft shine, placed left of the
// middle, from spilling outside the hair.
void HairPainter::fillHair(QPainter &painter, const QPainterPath &shape) const {
    const QRectF box = shape.boundingRect();
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, mix(m_style.hair, m_style.hairLight, 0.45));
    gradient.setColorAt(0.45, m_style.hair);
    gradient.setColorAt(1, m_style.hair.darker(130));
    painter.fillPath(shape, gradient);
    painter.save();
    painter.setClipPath(shape);
    softSpot(painter, QPointF(box.left() + box.width() * 0.36, box.top() + 70), box.width() * 0.3,
             70, withAlpha(m_style.hairLight, 0.55));
    painter.restore();
}

QPainterPath HairPainter::backShape() const {
    QPainterPath shape;
    switch (m_style.hairStyle) {
    case HairStyle::GlamCurls:
        // With the default odd-even rule, areas covered by two circles would become holes. Winding
        // fill keeps them solid, and simplified merges the circles into one outline.
        shape.setFillRule(Qt::WindingFill);
        for (const Circle &c : kCurls)
            shape.addEllipse(c.centre, c.radius, c.radius);
        return shape.simplified();
    case HairStyle::LongWaves:
        // Just the right half is listed. It starts and ends on kMidX, so the mirrored half meets
        // it without a gap.
        return symmetricPath({kMidX, 128}, {{{620, 128}, {700, 200}, {698, 340}},
                                            {{696, 470}, {704, 560}, {724, 680}},
                                            {{740, 770}, {708, 810}, {738, 880}},
                                            {{680, 915}, {640, 860}, {600, 884}},
                                            {{560, 900}, {530, 862}, {kMidX, 862}}});
    case HairStyle::Quiff:
    case HairStyle::Coils:
        return ellipse({kMidX, 300}, m_style.cheekHalfWidth + 6, 140);
    case HairStyle::Buzz:
        // Cropped hair has nothing behind the head, so the path is empty.
        return {};
    }
    return shape;
}

// Each style starts from a mass of hair larger than the head and cuts the face out of it. Order
// matters: pieces joined before the cut are trimmed where they cross the face, pieces joined after
// it lie over the forehead.
QPainterPath HairPainter::frontShape() const {
    const qreal cw = m_style.cheekHalfWidth;
    switch (m_style.hairStyle) {
    case HairStyle::GlamCurls: {
        QPainterPath outer = ellipse({kMidX, 298}, cw + 42, 150);
        // Side curls centred 8 beyond the cheeks carry the volume down from the crown, from y 305
        // to 555.
        outer = outer.united(ellipse({kMidX - cw - 8, 430}, 52, 125));
        outer = outer.united(ellipse({kMidX + cw + 8, 430}, 52, 125));
        QPainterPath front = outer.subtracted(faceOpening(hairline(440, 265, 462, 252)));
        // A glossy wave swept over the forehead from the parting.
        const QPainterPath wave = cubicOutline({470, 244}, {{{410, 262}, {362, 300}, {350, 390}},
                                                            {{392, 330}, {440, 302}, {500, 296}},
                                                            {{520, 280}, {500, 252}, {470, 244}}});
        // Joined after the cut, since the wave crosses the forehead and would otherwise be removed
        // with the face.
        return front.united(wave);
    }
    case HairStyle::LongWaves: {
        QPainterPath outer = ellipse({kMidX, 292}, cw + 38, 152);
        // A lock falling in front of the shoulder, mirrored on the other side.
        const QPainterPath strand =
            cubicOutline({368, 300}, {{{310, 360}, {318, 480}, {324, 560}},
                                      {{334, 650}, {292, 720}, {316, 800}},
                                      {{336, 846}, {384, 812}, {378, 766}},
                                      {{370, 706}, {398, 648}, {392, 566}},
                                      {{384, 470}, {384, 400}, {410, 330}}});
        // The locks are joined before the cut, so any part that overlaps the face below the
        // hairline disappears and they seem to fall beside it.
        outer = outer.united(strand).united(mirrored(strand));
        QPainterPath front = outer.subtracted(faceOpening(hairline(430, 262, 410, 236)));
        // A soft fringe swept from the parting over to the far temple.
        const QPainterPath fringe =
            cubicOutline({404, 228}, {{{540, 226}, {650, 290}, {662, 440}},
                                      {{630, 380}, {570, 336}, {490, 326}},
                                      {{430, 318}, {390, 300}, {372, 300}},
                                      {{376, 270}, {388, 240}, {404, 228}}});
        return front.united(fringe);
    }
    case HairStyle::Quiff: {
        QPainterPath outer = ellipse({kMidX, 300}, cw + 6, 118);
        const QPainterPath quiff = cubicOutline({350, 330}, {{{326, 200}, {420, 84}, {566, 74}},
                                                             {{668, 68}, {724, 118}, {708, 196}},
                                                             {{698, 250}, {664, 280}, {652, 330}}});
        // The quiff's lower edge lies at y 330, partly below the hairline; cutting after the join
        // trims it to the same line as the rest of the hair.
        outer = outer.united(quiff);
        return outer.subtracted(faceOpening(hairline(370, 300, 520, 290)));
    }
    case HairStyle::Coils: {
        QPainterPath cap = ellipse({kMidX, 272}, cw + 14, 150);
        return cap.subtracted(faceOpening(hairline(405, 310, 500, 300)));
    }
    case HairStyle::Buzz: {
        QPainterPath cap = ellipse({kMidX, 300}, cw + 8, 124);
        return cap.subtracted(faceOpening(hairline(400, 305, 500, 298)));
    }
    }
    return {};
}

QPainterPath HairPainter::faceOpening(const QPainterPath &hairlineRegion) const {
    // Limits the cut to the head. Subtracting the hairline region itself would also delete the
    // hair beside the cheeks and over the shoulders, since that region runs down to y 1000.
    return m_head.intersected(hairlineRegion);
}

void HairPainter::paintBack(QPainter &painter) const {
    const QPainterPath back = backShape();
    fillHair(painter, back);
    if (m_style.hairStyle == HairStyle::GlamCurls)
        paintCurlHighlights(painter);
    if (m_style.hairStyle == HairStyle::LongWaves)
        paintStrands(painter, back);
}

void HairPainter::paintFront(QPainter &painter) const {
    const QPainterPath front = frontShape();
    // The hair casts a soft shadow onto the forehead.
    painter.save();
    painter.setClipPath(m_head);
    // The shadow is the hair shape moved 4 right and 14 down. The hair painted next covers most of
    // it, leaving a strip below the hairline, and the clip to the head keeps it off the
    // background.
    painter.fillPath(front.translated(4, 14), withAlpha(m_style.skinShade.darker(130), 0.45));
    painter.restore();
    switch (m_style.hairStyle) {
    case HairStyle::Buzz:
        // Close-cropped: the scalp shows through.
        painter.fillPath(front, withAlpha(m_style.hair, 0.82));
        paintSweatband(painter);
        return;
    case HairStyle::Coils:
        fillHair(painter, front);
        paintCoils(painter, front);
        return;
    case HairStyle::GlamCurls:
        fillHair(painter, front);
        painter.save();
        // The arcs belong to all the curls, including those behind the head. Without this clip
        // they would be drawn across the face.
        painter.setClipPath(front);
        paintCurlHighlights(painter);
        painter.restore();
        return;
    default:
        fillHair(painter, front);
        paintStrands(painter, front);
        return;
    }
}

void HairPainter::paintCurlHighlights(QPainter &painter) const {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withAlpha(m_style.hairLight, 0.7), 7, Qt::SolidLine, Qt::RoundCap));
    for (const Circle &c : kCurls) {
        const qreal r = c.radius * 0.7;
        const QRectF box(c.centre.x() - r, c.centre.y() - r, 2 * r, 2 * r);
        // Qt measures arcs counter-clockwise from three o'clock in sixteenths of a degree. Curls
        // left of the middle are lit from 100 to 160 degrees, their upper left, and the others
        // from 20 to 80, their upper right, so the shine faces outwards.
        const int start = c.centre.x() < kMidX ? 100 : 20;
        painter.drawArc(box, start * 16, 60 * 16);
        // A shorter arc on the opposite side, 18 units further in, gives the curl depth. The
        // smallest curl, radius 80, has its first arc at 56 and this one at 38.
        painter.drawArc(box.adjusted(18, 18, -18, -18), (start + 180) * 16, 50 * 16);
    }
}

// Spreads nine light lines over the given shape and clips them to it, since the curves are free to
// run past its edge. The hair style picks the direction of the lines; the shape itself just sets
// their extent.
void HairPainter::paintStrands(QPainter &painter, const QPainterPath &clip) const {
    painter.save();
    painter.setClipPath(clip);
    painter.setBrush(Qt::NoBrush);
    const QRectF box = clip.boundingRect();
    for (int i = 0; i < 9; ++i) {
        // The middle of each of nine equal columns, from about 0.06 to 0.94, so no strand runs
        // right on the edge.
        const qreal t = (i + 0.5) / 9;
        QPainterPath strand;
        if (m_style.hairStyle == HairStyle::Quiff) {
            // Combed up from the forehead and back over the crown.
            strand.moveTo(360 + 36 * i, 330);
            strand.cubicTo(QPointF(350 + 34 * i, 230), QPointF(420 + 28 * i, 120),
                           QPointF(560 + 18 * i, 84 + 6 * i));
        } else {
            const qreal x = box.left() + box.width() * t;
            // Runs from about -53 at the left to 53 at the right and is 0 for the middle strand,
            // so the hair fans out from the centre.
            const qreal bend = (t - 0.5) * 120;
            // Soft waves: two S-bends from the crown to the ends.
            const qreal h = box.height();
            strand.moveTo(x - bend * 0.2, box.top() + 10);
            strand.cubicTo(QPointF(x + bend, box.top() + h * 0.2),
                           QPointF(x + bend * 0.4 - 24, box.top() + h * 0.35),
                           QPointF(x + bend * 0.6, box.top() + h * 0.5));
            // The control points before and after the halfway point lie at the same distance on
            // opposite sides, (bend * 0.2 + 24, h * 0.15), so the two bends join without a kink.
            strand.cubicTo(QPointF(x + bend * 0.8 + 24, box.top() + h * 0.65),
                           QPointF(x + bend - 20, box.top() + h * 0.8),
                           QPointF(x + bend * 1.1 + 14, box.bottom()));
        }
        // Brightness alternates every strand and every third one is thicker, so the pattern
        // repeats just after six and the strands look less regular.
        painter.setPen(QPen(withAlpha(m_style.hairLight, i % 2 ? 0.35 : 0.6), i % 3 ? 4 : 7,
                            Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(strand);
    }
    painter.restore();
}

void HairPainter::paintCoils(QPainter &painter, const QPainterPath &cap) const {
    painter.setPen(Qt::NoPen);
    int row = 0;
    for (qreal y = 140; y < 330; y += 24, ++row) {
        // Odd rows are shifted by 13, half the spacing of 26, so coils sit in the gaps of the row
        // above. The grid covers x 330 to 680 and y 140 to 330; a cap reaching further would get
        // no coils there.
        for (qreal x = 330 + (row % 2) * 13; x < 680; x += 26) {
            const QPointF c(x, y);
            // Just the centre is tested and no clip is set, so coils near the edge stick out a
            // little and make the outline bumpy.
            if (!cap.contains(c))
                continue;
            QRadialGradient coil(c + QPointF(-4, -5), 15);
            coil.setColorAt(0, m_style.hairLight);
            // Fading to transparent lets the hair fill show between coils instead of giving each
            // one a hard rim.
            coil.setColorAt(1, withAlpha(m_style.hair, 0));
            painter.setBrush(coil);
            painter.drawEllipse(c, 14, 13);
        }
    }
}

void HairPainter::paintSweatband(QPainter &painter) const {
    QPainterPath band(QPointF(310, 306));
    band.cubicTo(QPointF(380, 258), QPointF(620, 258), QPointF(690, 306));
    band.lineTo(QPointF(692, 352));
    band.cubicTo(QPointF(620, 306), QPointF(380, 306), QPointF(308, 352));
    band.closeSubpath();
    const QPainterPath head =
        m_head.united(ellipse({kMidX, 300}, m_style.cheekHalfWidth + 10, 130));
    const QPainterPath clipped = band.intersected(head);
    fillVertical(painter, clipped, m_style.color2.lighter(120), m_style.color2.darker(115));
    // The stripe follows the middle of the band and starts and ends outside it; the clip below
    // trims both ends flush.
    QPainterPath stripe(QPointF(300, 326));
    stripe.cubicTo(QPointF(380, 280), QPointF(620, 280), QPointF(700, 326));
    painter.save();
    painter.setClipPath(clipped);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(m_style.color1, 9));
    painter.drawPath(stripe);
    painter.restore();
}

void HairPainter::paintFacialHair(QPainter &painter) const {
    // A beard takes precedence: with both flags set, the stubble is not drawn.
    if (m_style.beard)
        paintBeard(painter);
    else if (m_style.stubble)
        paintStubble(painter);
}

QPainterPath HairPainter::lowerFace(qreal top) const {
    QPainterPath below;
    // The height is measured so that the strip ends at y 710 for any top: 470 gives 240 and 500
    // gives 210. top has to stay above 710 on the canvas.
    below.addRect(QRectF(250, top, 500, 710 - top));
    return m_head.intersected(below);
}

void HairPainter::paintBeard(QPainter &painter) const {
    // A trimmed beard along the jaw, a goatee and a moustache; the lips stay on bare skin.
    QPainterPath beard =
        lowerFace(470).subtracted(ellipse({kMidX, 500}, m_style.cheekHalfWidth - 28, 114));
    // The goatee spans y 584 to 640, so it overlaps the bottom of the cleared area and joins the
    // rim below the lips.
    beard = beard.united(ellipse({kMidX, 612}, 48, 28));
    for (qreal side : {-1.0, 1.0}) {
        const QPointF centre(kMidX, 534);
        // The two halves of the moustache start at the same point above the mouth and thin out
        // towards the sides, so they merge into one piece.
        beard = beard.united(
            taperedStroke(centre,
                          {centre + QPointF(side * 20, -4), centre + QPointF(side * 44, 2),
                           centre + QPointF(side * 66, 16)},
                          20, 8));
    }
    fillHair(painter, beard);
    painter.save();
    painter.setClipPath(beard);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(m_style.hairLight, 0.5));
    // Multiplying and taking remainders scatters the dots without random numbers, so they stay put
    // from one repaint to the next. For i = 10 the dot lands at x 340 + 50 and y 520 + 10. Dots
    // off the beard are clipped away.
    for (int i = 0; i < 90; ++i)
        painter.drawEllipse(QPointF(340 + (i * 37) % 320, 520 + (i * 53) % 130), 3, 3);
    painter.restore();
}

void HairPainter::paintStubble(QPainter &painter) const {
    // Keep the cheeks clear: the shadow follows the jaw and rings the mouth.
    const QPainterPath jaw =
        lowerFace(500).subtracted(ellipse({kMidX, 488}, m_style.cheekHalfWidth - 26, 46));
    painter.fillPath(jaw, withAlpha(m_style.hair, 0.22));
    painter.save();
    painter.setClipPath(jaw);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(m_style.hair, 0.25));
    // The same kind of fixed scatter as in the beard, with more and smaller dots over x 330 to 669
    // and y 500 to 649.
    for (int i = 0; i < 140; ++i)
        painter.drawEllipse(QPointF(330 + (i * 41) % 340, 500 + (i * 29) % 150), 2.2, 2.2);
    painter.restore();
}
