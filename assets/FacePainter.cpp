/*
 * Builds a face from vector curves on a fixed canvas, driven by an expression's eye, brow and
 * mouth states and by the style copied at construction. paintFeatures lays down nose, eyes, brows,
 * mouth and blush in that order, while paintMarks adds tears and floating symbols as a separate
 * pass, so a caller can paint other layers between the two. Paired features take a side of -1 for
 * canvas left or 1 for canvas right and multiply their x offsets by it, so one formula serves both
 * halves. Helpers leave their last pen and brush on the painter; save and restore are used just
 * around clips and transforms.
 */
#include "FacePainter.h"

#include "PaintKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

using namespace PaintKit;

namespace {

// Each open eye is 74 wide. With centres kEyeSpacing (74) either side of the middle, the inner
// corners sit 37 from it, which leaves one eye width between the eyes.
constexpr qreal kEyeHalfWidth = 37;
constexpr qreal kEyeHeight = 25;
constexpr qreal kIrisRadius = 19;
const QColor kTearBlue(120, 190, 255, 210);

// Anchor for the open, closed and heart shapes, so switching between them never shifts an eye.
// Side -1 gives kMidX - 74 and side 1 gives kMidX + 74.
QPointF eyeCentre(qreal side) {
    return {kMidX + side * FacePainter::kEyeSpacing, FacePainter::kEyeY};
}

} // namespace

FacePainter::FacePainter(const CharacterStyle &style)
    : m_style(style) {
}

// Lashes and closed lids take their colour from the hair mixed with a near-black brown, so they
// follow the character's colouring yet stay dark with light hair.
QColor FacePainter::lineColour() const {
    return mix(m_style.hair, QColor("#1A0E0A"), 0.6);
}

// The frame number reaches the mouth alone, through mouthAt; the other features depend just on the
// expression and the style. Nothing is saved here, so the painter comes back with a changed pen
// and brush.
void FacePainter::paintFeatures(QPainter &painter, const ExpressionFace &face, int frame) const {
    paintNose(painter);
    paintEye(painter, face.leftEye, -1);
    paintEye(painter, face.rightEye, 1);
    paintBrow(painter, face.leftBrow, -1);
    paintBrow(painter, face.rightBrow, 1);
    paintMouth(painter, face.mouthAt(frame));
    // Either blush flag enters this branch, and StrongBlush wins when both are set. Without a
    // flag, feminine characters still get the soft version as a permanent tint.
    if (face.marks & (FaceMark::Blush | FaceMark::StrongBlush))
        paintBlush(painter, face.marks.testFlag(FaceMark::StrongBlush));
    else if (m_style.feminine)
        paintBlush(painter, false);
}

void FacePainter::paintMarks(QPainter &painter, const ExpressionFace &face) const {
    paintTears(painter, face);
    paintFloatingMarks(painter, face);
}

// Open and Heart have their own painters. Every other shape, including one added later, goes to
// paintClosedEye, whose own default draws it screwed shut.
void FacePainter::paintEye(QPainter &painter, const EyeState &eye, qreal side) const {
    switch (eye.shape) {
    case EyeShape::Open:
        paintOpenEye(painter, eye, side);
        break;
    case EyeShape::Heart:
        paintHeartEye(painter, side);
        break;
    default:
        paintClosedEye(painter, eye, side);
        break;
    }
}

// Builds the lid outline once and uses it as fill, as clip for the iris and as lash line, so the
// three line up. Openness scales the height: at 1 the lids use the full 25 units, at 0.5 just
// 12.5, and the clip then hides more of the iris, which keeps its size.
void FacePainter::paintOpenEye(QPainter &painter, const EyeState &eye, qreal side) const {
    const QPointF c = eyeCentre(side);
    // Multiplying by -side puts this corner next to the nose on both eyes. It sits 3 below the
    // centre and the outer corner 3 above, which gives a slight upward slant.
    const QPointF inner = c + QPointF(-side * kEyeHalfWidth, 3);
    const QPointF outer = c + QPointF(side * kEyeHalfWidth, -3);
    const qreal h = kEyeHeight * eye.openness;
    // Signed like side, so adding it to the inner corner or subtracting it from the outer one
    // moves towards the middle of the eye on both halves.
    const qreal third = side * kEyeHalfWidth * 2 / 3;

    QPainterPath upper(inner);
    // innerLid and outerLid scale the two control points separately, so the lid can slope. With h
    // 25 and both at 1 the controls lie 31.25 and 32.5 above their corners; lowering innerLid
    // alone flattens the nose end into a scowl.
    upper.cubicTo(inner + QPointF(third * 0.6, -h * 1.25 * eye.innerLid),
                  outer + QPointF(-third * 0.8, -h * 1.3 * eye.outerLid), outer);
    QPainterPath almond = upper;
    almond.cubicTo(outer + QPointF(-third * 0.5, h * 0.95), inner + QPointF(third * 0.7, h * 0.9),
                   inner);
    almond.closeSubpath();

    // White of the eye with the lid's shadow at the top.
    fillVertical(painter, almond, QColor("#D9D2CF"), QColor("#FFFFFF"));

    painter.save();
    // The iris has a radius of 19 and is shifted by eye.look, so it can reach past the lids. The
    // clip trims it to the eye opening and has to be gone again before the lashes, which lie
    // partly outside.
    painter.setClipPath(almond);
    const QPointF irisCentre = c + eye.look + QPointF(0, 1);
    QRadialGradient iris(irisCentre + QPointF(0, 4), kIrisRadius);
    iris.setColorAt(0, m_style.iris.lighter(190));
    iris.setColorAt(0.6, m_style.iris.lighter(120));
    iris.setColorAt(1, m_style.iris.darker(170));
    painter.setPen(QPen(m_style.iris.darker(220), 2));
    painter.setBrush(iris);
    painter.drawEllipse(irisCentre, kIrisRadius, kIrisRadius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#120A08"));
    painter.drawEllipse(irisCentre, 9 * eye.pupil, 9 * eye.pupil);
    painter.setBrush(Qt::white);
    // Both highlights keep the same offset in either eye instead of being mirrored, so the light
    // seems to come from one direction. They follow the iris and ignore the pupil size.
    painter.drawEllipse(irisCentre + QPointF(-7, -7), 5.5, 5.5);
    painter.drawEllipse(irisCentre + QPointF(7, 6), 2.6, 2.6);
    // The upper lid casts a soft shadow onto the eyeball.
    QLinearGradient lidShadow(c + QPointF(0, -h * 1.2), c + QPointF(0, -h * 0.1));
    lidShadow.setColorAt(0, withAlpha(m_style.skinShade.darker(160), 0.55));
    lidShadow.setColorAt(1, withAlpha(m_style.skinShade, 0));
    // The rectangle ends at the eye's centre line, and the gradient is already transparent by
    // then: with h 25 it fades from 30 above the centre to 2.5 above. The clip still in force
    // keeps it off the skin.
    painter.fillRect(QRectF(c.x() - 60, c.y() - 60, 120, 60), lidShadow);
    painter.restore();

    // Lash line, thicker for the feminine characters, with flicks at the outer corner.
    const qreal lash = m_style.feminine ? 8 : 6;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(lineColour(), lash, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(upper);
    painter.setPen(QPen(withAlpha(lineColour(), 0.35), 2.5, Qt::SolidLine, Qt::RoundCap));
    QPainterPath lower(outer);
    // Uses the same control points as the lower half of the almond, so the faint line runs exactly
    // along the edge of the white. Change both together.
    lower.cubicTo(outer + QPointF(-third * 0.5, h * 0.95), inner + QPointF(third * 0.7, h * 0.9),
                  inner);
    painter.drawPath(lower);
    if (m_style.feminine) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(lineColour());
        for (int i = 0; i < 2; ++i) {
            // The first flick starts 4 inside the outer corner and the second 14 inside and 4
            // higher. Their tips end 14 and 4 beyond the corner, so they fan out without crossing.
            const QPointF root = outer + QPointF(-side * (4 + 10 * i), -3 - 4 * i);
            painter.drawPath(
                taperedStroke(root,
                              {root + QPointF(side * 6, -6), root + QPointF(side * 12, -10),
                               root + QPointF(side * 18, -16 + 4 * i)},
                              6, 1));
        }
    }
}

// Draws one stroked line and reads nothing but eye.shape; openness, look, lids and pupil have no
// effect here.
void FacePainter::paintClosedEye(QPainter &painter, const EyeState &eye, qreal side) const {
    const QPointF c = eyeCentre(side);
    const qreal w = kEyeHalfWidth;
    QPainterPath line;
    switch (eye.shape) {
    case EyeShape::Smile:
        line.moveTo(c + QPointF(-side * w, 8));
        // Control points above the ends bend the lid upwards: the middle lies at (8 - 60 - 60 + 6)
        // / 8, about 13 above the eye centre.
        line.cubicTo(c + QPointF(-side * w * 0.5, -20), c + QPointF(side * w * 0.5, -20),
                     c + QPointF(side * w, 6));
        break;
    case EyeShape::Squeeze:
        // A chevron pointing at the nose: > on the left, < on the right.
        line.moveTo(c + QPointF(side * w * 0.8, -18));
        // The tip lies 0.7 of the half width towards the nose, about 26 units, and both arms start
        // about 30 out on the far side. The two control points near the centre line bow the arms
        // slightly.
        line.quadTo(c + QPointF(-side * w * 0.1, -4), c + QPointF(-side * w * 0.7, 2));
        line.quadTo(c + QPointF(-side * w * 0.1, 8), c + QPointF(side * w * 0.8, 20));
        break;
    default: // screwed shut: lids sagging in the middle, creased at the outer corner
        line.moveTo(c + QPointF(-side * w, -8));
        line.cubicTo(c + QPointF(-side * w * 0.4, 12), c + QPointF(side * w * 0.4, 12),
                     c + QPointF(side * w, -6));
        // A second moveTo starts a separate piece in the same path, so the crease is stroked
        // together with the lid but not joined to it.
        line.moveTo(c + QPointF(side * w * 0.9, 6));
        line.lineTo(c + QPointF(side * w * 1.25, 14));
        break;
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(lineColour(), 8.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(line);
    if (m_style.feminine && eye.shape == EyeShape::Smile) {
        // Must match the end point of the Smile curve above, or the extra lash would float free of
        // the lid.
        const QPointF end = c + QPointF(side * w, 6);
        painter.setPen(QPen(lineColour(), 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(end, end + QPointF(side * 12, 6));
    }
}

// The heart has a fixed size and replaces the whole eye, so there is no white, iris or lash line,
// and the eye's openness and look are ignored.
void FacePainter::paintHeartEye(QPainter &painter, qreal side) const {
    const QPointF c = eyeCentre(side) + QPointF(0, 2);
    const QPainterPath shape = heart(c, 74);
    QRadialGradient gradient(c + QPointF(-8, -10), 44);
    gradient.setColorAt(0, QColor("#FF7A9A"));
    gradient.setColorAt(0.7, QColor("#F0254F"));
    gradient.setColorAt(1, QColor("#B0102E"));
    painter.setPen(QPen(QColor("#7A0A20"), 3));
    painter.setBrush(gradient);
    painter.drawPath(shape);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawEllipse(c + QPointF(-14, -14), 8, 6);
}

void FacePainter::paintBrow(QPainter &painter, const BrowState &brow, qreal side) const {
    // The canvas y axis points down, so a positive raise lowers the brow and a negative one lifts
    // it.
    const qreal y = kBrowY + brow.raise;
    // innerDrop tilts the brow about its length. A value of 20 moves the inner end down by 20, the
    // outer end up by 5 and the peak up by 3, which reads as a frown; a negative value gives a
    // worried slant.
    const QPointF inner(kMidX + side * 30, y + 8 + brow.innerDrop);
    const QPointF outer(kMidX + side * 116, y + 10 - brow.innerDrop * 0.25);
    const QPointF peak(kMidX + side * 84, y - 10 - brow.innerDrop * 0.15);
    const qreal weight = m_style.browWeight;
    // The peak is a control point, so the brow bends towards it without touching it. The first
    // control is halfway to the peak and 6 higher, which keeps the inner part rounded.
    const Cubic curve{inner + (peak - inner) * 0.5 + QPointF(0, -6), peak, outer};
    painter.setPen(Qt::NoPen);
    painter.setBrush(mix(m_style.hair, QColor("#140A06"), 0.35));
    painter.drawPath(taperedStroke(inner, curve, 17 * weight, 6 * weight));
}

void FacePainter::paintNose(QPainter &painter) const {
    const QColor shade = withAlpha(m_style.skinShade.darker(125), 0.8);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(shade, 4.5, Qt::SolidLine, Qt::RoundCap));
    QPainterPath bottom(QPointF(kMidX - 20, 500));
    bottom.cubicTo(QPointF(kMidX - 12, 512), QPointF(kMidX + 12, 512), QPointF(kMidX + 20, 500));
    painter.drawPath(bottom);
    painter.setPen(QPen(withAlpha(shade, 0.55), 4, Qt::SolidLine, Qt::RoundCap));
    // The bridge line is drawn on the right side alone and not mirrored, so it reads as the shaded
    // side of the nose, with the light spot left of the middle.
    QPainterPath bridge(QPointF(kMidX + 10, 448));
    bridge.cubicTo(QPointF(kMidX + 16, 470), QPointF(kMidX + 22, 484), QPointF(kMidX + 18, 494));
    painter.drawPath(bridge);
    softSpot(painter, QPointF(kMidX - 4, 488), 10, 7, withAlpha(m_style.skinLight, 0.9));
}

void FacePainter::paintMouth(QPainter &painter, const MouthState &mouth) const {
    // Below 4 units the opening would be too thin for teeth and tongue, so the mouth becomes a
    // single parting line. Animated mouths switch between the two drawings as open crosses this
    // value.
    if (mouth.open < 4)
        paintClosedMouth(painter, mouth);
    else
        paintOpenMouth(painter, mouth);
}

void FacePainter::paintClosedMouth(QPainter &painter, const MouthState &m) const {
    const qreal cx = kMidX + m.offsetX;
    const qreal y = kMouthY;
    const QPointF left(cx - m.width / 2, y - m.smileLeft);
    const QPointF right(cx + m.width / 2, y - m.smileRight);
    // The middle moves against the corners. With both smiles at 10 the corners rise by 10 and the
    // control points sink by 7, so the middle of the line ends 2.75 below kMouthY. Negative values
    // turn the whole curve over.
    const qreal dip = (m.smileLeft + m.smileRight) * 0.35;
    QPainterPath line(left);
    line.cubicTo(QPointF(cx - m.width / 4, y + dip), QPointF(cx + m.width / 4, y + dip), right);

    if (m_style.feminine) {
        // Full lips around the parting line, with a gloss highlight on the lower one.
        QPainterPath lips(left);
        // The upper lip is two humps meeting at a notch in the middle. It starts and ends at the
        // corners of the parting line, and the shared dip moves the lips with the line when the
        // smile changes.
        lips.cubicTo(QPointF(cx - m.width / 4, y - 14 + dip * 0.6),
                     QPointF(cx - 8, y - 16 + dip * 0.6), QPointF(cx, y - 9 + dip * 0.6));
        lips.cubicTo(QPointF(cx + 8, y - 16 + dip * 0.6),
                     QPointF(cx + m.width / 4, y - 14 + dip * 0.6), right);
        lips.cubicTo(QPointF(cx + m.width / 4, y + 22 + dip),
                     QPointF(cx - m.width / 4, y + 22 + dip), left);
        fillVertical(painter, lips, m_style.lips.lighter(115), m_style.lips.darker(130));
        softSpot(painter, QPointF(cx - 6, y + 9 + dip), 16, 5, QColor(255, 255, 255, 150));
    } else {
        softSpot(painter, QPointF(cx, y + 20 + dip), m.width * 0.28, 7,
                 withAlpha(m_style.skinShade, 0.8));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(
        QPen(mix(m_style.lips, QColor("#2A0E0A"), 0.65), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(line);
}

// Derives outline, teeth and tongue from the same few numbers, so they stay together while the
// mouth moves. A rounder mouth is also narrower: width 100 with round 1 becomes 70.
void FacePainter::paintOpenMouth(QPainter &painter, const MouthState &m) const {
    const qreal width = m.width * (1 - 0.3 * m.round);
    const qreal cx = kMidX + m.offsetX;
    const qreal y = kMouthY - m.open * 0.2;
    const QPointF left(cx - width / 2, y - m.smileLeft);
    const QPointF right(cx + width / 2, y - m.smileRight);
    const qreal smile = (m.smileLeft + m.smileRight) / 2;
    // A smile deepens the lower lip; a frown arches the upper one, as in a wail.
    const qreal bottom = y + m.open + qMax(0.0, smile) * 0.5;
    // The two directions are scaled differently: a smile of 20 lowers the upper lip's controls by
    // just 4, while a frown of -20 lifts them by 28.
    const qreal arch = smile >= 0 ? smile * 0.2 : smile * 1.4;
    // At round 0 the controls lie inside the corners, at 0.35 of the width from the middle. At
    // round 1 they lie at 0.6, beyond the corners at 0.5, so the sides bulge into an O.
    const qreal roundness = 0.35 + 0.25 * m.round;

    const QPointF upperC1(cx - width * roundness, y - m.open * 0.25 * m.round + arch);
    const QPointF upperC2(cx + width * roundness, y - m.open * 0.25 * m.round + arch);
    QPainterPath mouth(left);
    mouth.cubicTo(upperC1, upperC2, right);
    mouth.cubicTo(QPointF(cx + width * (0.3 + 0.25 * m.round), bottom),
                  QPointF(cx - width * (0.3 + 0.25 * m.round), bottom), left);
    mouth.closeSubpath();
    // Upper teeth: a band that follows the upper lip.
    const qreal teeth = qMin(20.0, m.open * 0.32 + 6);
    const QPointF down(0, teeth);
    // The band starts 10 above the lip so that cutting it to the mouth leaves no dark gap along
    // the upper edge.
    QPainterPath teethBand(left - QPointF(0, 10));
    teethBand.cubicTo(upperC1 - QPointF(0, 10), upperC2 - QPointF(0, 10), right - QPointF(0, 10));
    teethBand.lineTo(right + down);
    teethBand.cubicTo(upperC2 + down, upperC1 + down, left + down);
    teethBand.closeSubpath();

    if (m_style.feminine) {
        // The lip colour is stroked before the mouth is filled. The fill covers the inner half of
        // the 10 wide stroke, leaving about 5 units of lip outside the opening.
        painter.setPen(QPen(m_style.lips, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(mouth);
    }
    fillVertical(painter, mouth, QColor("#3A0E14"), QColor("#6E1C26"));

    painter.save();
    painter.setClipPath(mouth);
    const QRectF box = mouth.boundingRect();
    painter.setPen(Qt::NoPen);
    fillVertical(painter, teethBand.intersected(mouth), Qt::white, QColor("#E4DEDC"));
    painter.setBrush(QColor("#E0625E"));
    // The tongue is centred near the real lowest point of the outline, taken from the bounding
    // box, so the clip cuts off its lower part and just a rounded top shows.
    painter.drawEllipse(QPointF(cx, box.bottom() - 2), width * 0.28, qMax(6.0, m.open * 0.3));
    painter.restore();

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(mix(m_style.lips, QColor("#2A0E0A"), 0.6), m_style.feminine ? 3.5 : 5,
                        Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(mouth);
    if (m_style.feminine)
        softSpot(painter, QPointF(cx - 8, bottom + 7), 14, 4, QColor(255, 255, 255, 140));
}

void FacePainter::paintBlush(QPainter &painter, bool strong) const {
    const QColor pink = strong ? QColor(255, 70, 110, 150) : QColor(255, 110, 130, 70);
    for (qreal side : {-1.0, 1.0}) {
        // The same spot serves both strengths; a strong blush is larger, denser and adds three
        // slanted strokes, which lean the same way on both cheeks.
        const QPointF c(kMidX + side * 108, 505);
        softSpot(painter, c, strong ? 52 : 42, strong ? 28 : 22, pink);
        if (!strong)
            continue;
        painter.setPen(QPen(QColor(220, 40, 80, 170), 4, Qt::SolidLine, Qt::RoundCap));
        for (int i = -1; i <= 1; ++i)
            painter.drawLine(c + QPointF(i * 16 - 6, 10), c + QPointF(i * 16 + 6, -10));
    }
}

// Each flag is tested on its own, so several kinds of tears can appear together. The blue outline
// set first is shared by all of them.
void FacePainter::paintTears(QPainter &painter, const ExpressionFace &face) const {
    painter.setPen(QPen(QColor(60, 130, 220, 200), 2.5));
    // Behind glasses the tears run from under the rims.
    const qreal tearTop = m_style.eyewear == Eyewear::None ? kEyeY + 18 : 500;
    if (face.marks & FaceMark::Streams) {
        for (qreal side : {-1.0, 1.0}) {
            const QPointF start(kMidX + side * 84, tearTop);
            const Cubic course{start + QPointF(side * 16, 50), start + QPointF(side * -4, 110),
                               QPointF(start.x() + side * 22, 632)};
            QLinearGradient water(start, course.end);
            water.setColorAt(0, QColor(170, 220, 255, 235));
            water.setColorAt(1, QColor(90, 170, 255, 150));
            painter.setBrush(water);
            painter.drawPath(taperedStroke(start, course, 16, 34));
            painter.setPen(QPen(QColor(255, 255, 255, 170), 4, Qt::SolidLine, Qt::RoundCap));
            painter.setBrush(Qt::NoBrush);
            QPainterPath glint(start + QPointF(-side * 2, 20));
            glint.cubicTo(start + QPointF(side * 8, 60), start + QPointF(-side * 8, 100),
                          start + QPointF(side * 4, 130));
            painter.drawPath(glint);
            // Puts the blue outline back after the white glint, for the drops below as well as for
            // the second side and the later tear kinds.
            painter.setPen(QPen(QColor(60, 130, 220, 200), 2.5));
            painter.setBrush(kTearBlue);
            painter.drawPath(teardrop(course.end + QPointF(side * 10, 44), 11));
            painter.drawPath(teardrop(course.end + QPointF(side * 34, 20), 7));
        }
    }
    if (face.marks & FaceMark::Tear) {
        painter.setBrush(kTearBlue);
        painter.drawPath(teardrop(QPointF(kMidX + 100, tearTop + 40), 12));
    }
    if (face.marks & FaceMark::JoyTears) {
        for (qreal side : {-1.0, 1.0}) {
            painter.setBrush(kTearBlue);
            painter.save();
            // The drop is drawn at the origin after moving and turning the painter, so it spins
            // about its own anchor. Restoring afterwards keeps the smaller drop upright and the
            // other side unaffected.
            painter.translate(kMidX + side * 136, 440);
            painter.rotate(side * 55);
            painter.drawPath(teardrop(QPointF(0, 0), 14));
            painter.restore();
            painter.drawPath(teardrop(QPointF(kMidX + side * 158, 482), 9));
        }
    }
}

// Positions are fixed canvas points around the head. Hearts, sparkles and the anger mark rely on
// the missing pen set here, so they have to come before the thought bubbles, which set an outline.
void FacePainter::paintFloatingMarks(QPainter &painter, const ExpressionFace &face) const {
    painter.setPen(Qt::NoPen);
    if (face.marks & FaceMark::Hearts) {
        const struct {
            QPointF at;
            qreal size;
        } hearts[] = {{{780, 230}, 84}, {{850, 360}, 52}, {{205, 265}, 64}, {{160, 380}, 36}};
        for (const auto &h : hearts) {
            // Offset and radius scale with the heart, so small and large ones are shaded alike:
            // size 84 puts the light 12.6 left and 16.8 up with a radius of 50.4.
            QRadialGradient gradient(h.at + QPointF(-h.size * 0.15, -h.size * 0.2), h.size * 0.6);
            gradient.setColorAt(0, QColor("#FF9AB5"));
            gradient.setColorAt(1, QColor("#E8264F"));
            painter.setBrush(gradient);
            painter.drawPath(heart(h.at, h.size));
        }
    }
    if (face.marks & FaceMark::Sparkles) {
        // The first entry spells out std::pair to fix the element type of the list; the others can
        // then use plain braces.
        for (const auto &[at, radius] : {std::pair{QPointF(790, 250), 38.0},
                                         {QPointF(838, 340), 20.0},
                                         {QPointF(210, 235), 26.0}}) {
            painter.setBrush(QColor(255, 214, 102, 235));
            painter.drawPath(sparkle(at, radius));
        }
    }
    if (face.marks & FaceMark::AngerMark) {
        painter.setBrush(QColor("#E3263A"));
        const QPointF c(735, 250);
        for (int i = 0; i < 4; ++i) {
            painter.save();
            painter.translate(c);
            // One wedge is drawn four times at 45, 135, 225 and 315 degrees. It starts about 10
            // units from the centre, which leaves the middle of the mark open.
            painter.rotate(45 + 90 * i);
            QPainterPath wedge(QPointF(10, -8));
            wedge.quadTo(QPointF(34, -4), QPointF(40, -24));
            wedge.lineTo(QPointF(46, -16));
            wedge.quadTo(QPointF(40, 8), QPointF(12, 6));
            wedge.closeSubpath();
            painter.drawPath(wedge);
            painter.restore();
        }
    }
    if (face.marks & FaceMark::ThoughtBubbles) {
        painter.setPen(QPen(QColor(120, 130, 170, 200), 3));
        painter.setBrush(QColor(255, 255, 255, 235));
        painter.drawEllipse(QPointF(720, 300), 13, 13);
        painter.drawEllipse(QPointF(770, 238), 22, 22);
        painter.drawEllipse(QPointF(840, 160), 42, 34);
    }
    if (face.marks & FaceMark::SweatDrop) {
        painter.setPen(QPen(QColor(60, 130, 220, 200), 2.5));
        painter.setBrush(kTearBlue);
        painter.drawPath(teardrop(QPointF(690, 330), 16));
    }
}
