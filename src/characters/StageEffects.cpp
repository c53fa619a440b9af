/*
 * Computes and draws the stage's lights from the scene and a clock t. paintAura paints directly,
 * with gradients and two ring pictures from GlowSprites, while sparkles() and glints() only return
 * marks, which paintLights or a caller of paintLight turns into pixels. Nothing is stored between
 * frames: each position, size and opacity is derived anew from t and the scene, so the same inputs
 * give the same picture. The light is added or screened onto what is below, so the layers beneath
 * have to be painted first.
 */
#include "characters/StageEffects.h"

#include "characters/GlowSprites.h"
#include "characters/SparkleParticle.h"
#include "characters/StagePaint.h"
#include "characters/StageScene.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

using StagePaint::faded;

namespace {

// The glints' anchors on the close-up picture, as fractions of its frame.
constexpr std::array<std::pair<double, double>, 6> glintAnchors = {{{0.2964, 0.3412},
                                                                    {0.7078, 0.3412},
                                                                    {0.2748, 0.5757},
                                                                    {0.7294, 0.5757},
                                                                    {0.4696, 0.7320},
                                                                    {0.5562, 0.8102}}};

// The rings turn, so their pictures are made once at angle 0 and drawn rotated; they are smooth
// enough to be kept at half the device's resolution.
constexpr double ringPictureScale = 0.5;

// The fractional part in [0, 1): for a tiny negative value the subtraction rounds to 1.
double unitFraction(double value) {
    // For -1e-20 the floor is -1 and the difference rounds to exactly 1, which would put a sparkle
    // on the bottom edge, outside the promised range; the next line turns that into 0.
    const double fraction = value - std::floor(value);
    return fraction < 1 ? fraction : 0.0;
}

// A ring's picture: an angular gradient running clockwise from 3 o'clock through `colours`,
// faded out by a radial mask given as opacities spread from radius `from` to `to`.
void paintRing(QPainter &painter, QRectF rect, const QList<QColor> &colours,
               const QList<double> &mask, double from, double to) {
    const QPointF centre = rect.center();
    // A conical gradient runs counter-clockwise on the screen, so the stops are mirrored.
    QConicalGradient sweep(centre, 0);
    const QGradientStops stops = StagePaint::evenStops(colours);
    // A stop at 0.25 is moved to 0.75; three quarters counter-clockwise is the same direction as
    // one quarter clockwise, 6 o'clock.
    for (auto it = stops.crbegin(); it != stops.crend(); ++it)
        sweep.setColorAt(1 - it->first, it->second);
    painter.fillRect(rect, sweep);

    QRadialGradient fade(centre, to);
    // Gradient positions are fractions of `to`, so it must not be zero. With `from` 0.24 d and
    // `to` 0.55 d, the mask {0, 1, 0} lands at about 0.436, 0.718 and 1.
    const double start = from / to;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const double position =
            start + (1 - start) * double(i) / std::max<qsizetype>(1, mask.size() - 1);
        fade.setColorAt(position, faded(Qt::black, mask.at(i)));
    }
    // Holds the first opacity from the centre out to `from`: {1, 0} gives a filled middle, {0, 1,
    // 0} a hollow one. The mask must therefore have at least one entry.
    fade.setColorAt(0, faded(Qt::black, mask.constFirst()));
    // DestinationIn keeps the sweep's colours and multiplies their opacity by the mask's, so the
    // sweep has to be painted first and alone on the picture. The mode stays set afterwards, so
    // anything more drawn with this painter would be masked too.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.fillRect(rect, fade);
}

void drawTurning(QPainter &painter, const GlowSprites::Sprite &sprite, QPointF centre,
                 double degrees, double radius) {
    painter.save();
    painter.translate(centre);
    painter.rotate(degrees);
    // `radius` is half the side of the picture, so this puts its middle on the point it turns
    // about.
    painter.translate(-radius, -radius);
    painter.drawImage(sprite.rect, sprite.image);
    painter.restore();
}

void paintThinkingRings(QPainter &painter, QPointF centre, const QColor &mood, double d, double t,
                        GlowSprites &sprites) {
    const QColor clear = faded(mood, 0);
    // `scale` lowers only the resolution the picture is made at; its size stays in stage units, so
    // drawTurning needs no correction.
    const double scale = ringPictureScale * StagePaint::deviceScale(painter);
    const QString colour = QString::number(mood.rgba(), 16);
    const double inner = 0.42 * d;
    // The key names the colour only. The mask radii are fixed shares of d, as is the picture's
    // size, so colour, size and scale together determine the picture.
    const GlowSprites::Sprite first = sprites.picture(
        QStringLiteral("ring1:") + colour, QSizeF(2 * inner, 2 * inner), scale,
        [&](QPainter &p, QRectF rect) {
            paintRing(p, rect,
                      {faded(mood, 0), faded(mood, 0.3), clear, faded(mood, 0.22), faded(mood, 0)},
                      {1, 0}, 0.12 * d, inner);
        });
    const double outer = 0.55 * d;
    const GlowSprites::Sprite second = sprites.picture(
        QStringLiteral("ring2:") + colour, QSizeF(2 * outer, 2 * outer), scale,
        [&](QPainter &p, QRectF rect) {
            paintRing(p, rect, {clear, faded(mood, 0.18), clear, faded(mood, 0.12), clear},
                      {0, 1, 0}, 0.24 * d, outer);
        });
    // The inner ring turns clockwise once per 5 units of t, the outer one the other way at about
    // half that speed. fmod keeps the angles within one turn however long the clock has run.
    drawTurning(painter, first, centre, std::fmod(72 * t, 360.0), inner);
    drawTurning(painter, second, centre, std::fmod(-38 * t, 360.0), outer);
}

} // namespace

namespace StageEffects {

QPointF sparkleCentre(const SparkleParticle &particle, QSizeF size, double t) {
    // The sideways sway is not wrapped, so a sparkle near an edge may drift slightly off the
    // stage. The height is: from y = 0.1 at speed 1, t = 20 gives -0.12, which wraps to 0.88, near
    // the bottom.
    const double x =
        particle.x + 0.012 * std::sin(0.38 * t * particle.speed + particle.phaseOffset);
    return {x * size.width(),
            unitFraction(particle.y - 0.011 * t * particle.speed) * size.height()};
}

QPointF auraCentre(const StageScene &scene) {
    return {0.5 + 0.3 * scene.characterX, 0.4 + 0.02 * scene.wideAmount};
}

// paintAura uses this test for its floor pulse as well, so a state added here also gets the pulse.
// Speaking is left out because its ring depends on the level, not on t.
bool auraMoves(const StageScene &scene) {
    return scene.liveState == LiveState::listening || scene.liveState == LiveState::thinking;
}

void paintAura(QPainter &painter, QSizeF size, const StageScene &scene, double t,
               GlowSprites &sprites) {
    const double w = size.width();
    const double h = size.height();
    const double d = std::max(w, h);
    const double l = scene.level;
    const QColor &mood = scene.mood;
    const QPointF unit = auraCentre(scene);
    const QPointF centre(unit.x() * w, unit.y() * h);
    const QRectF stage(QPointF(0, 0), size);

    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    painter.setPen(Qt::NoPen);
    if (scene.aura) {
        const double outer = (0.4 + 0.1 * l) * d;
        // The bright core keeps a radius of 0.05 d while the glow swells with the level, so its
        // share shrinks: 0.125 at level 0, 0.1 at level 1.
        const double start = 0.05 * d / outer;
        QRadialGradient glow(centre, outer);
        glow.setStops({{0, faded(mood, 0.32 + 0.4 * l)},
                       {start, faded(mood, 0.32 + 0.4 * l)},
                       {(start + 1) / 2, faded(mood, 0.12 + 0.16 * l)},
                       {1, faded(mood, 0)}});
        painter.fillRect(stage, glow);
        if (scene.liveState == LiveState::thinking)
            paintThinkingRings(painter, centre, mood, d, t, sprites);
        if (scene.liveState == LiveState::speaking && l > 0.3) {
            const double radius = (0.3 + 0.12 * l) * d / 2;
            const double sigma = 0.012 * d;
            // The ellipse must extend past the ring's radius to hold its blurred edge, so its size
            // comes from GlowSprites::reach, not from `radius`.
            const double reach = GlowSprites::reach(radius, sigma);
            painter.setBrush(GlowSprites::ring(centre, radius, radius - 0.018 * d, sigma,
                                               faded(mood, 0.22 + 0.28 * l)));
            painter.drawEllipse(centre, reach, reach);
        }
    }
    // This lies outside the scene.aura test, so the floor pulse shows even when the aura is off.
    if (auraMoves(scene)) {
        const QPointF floor(0.5 * w, 1.05 * h);
        const double radius = 0.48 * d;
        QRadialGradient pulse(floor, radius);
        pulse.setStops(
            {{0, faded(mood, 0.24 + 0.12 * std::sin(3 * t) + 0.22 * l)}, {1, faded(mood, 0)}});
        // Only the part of the pulse's square that lies on the stage is filled. At 800 x 600 the
        // centre is (400, 630) and the radius 384, leaving heights 246 to 600; beyond the radius
        // the gradient is clear anyway.
        painter.fillRect(stage.intersected(QRectF(floor - QPointF(radius, radius),
                                                  QSizeF(2 * radius, 2 * radius))),
                         pulse);
    }
    painter.restore();
}

QList<StageMark> sparkles(QSizeF size, const StageScene &scene, double t) {
    const QColor &mood = scene.mood;
    const QList<SparkleParticle> &particles = scene.particles;
    const double w = size.width();
    const double h = size.height();
    const QPointF face(0.5 * w, 0.45 * h);
    const double faceRadius = 0.28 * std::min(w, h);
    QList<StageMark> marks;
    // Each particle gives at most one dot, and each seventh, starting with index 0, may add a
    // star: 14 particles need up to 16 places and 17 are reserved.
    marks.reserve(particles.size() + particles.size() / 7 + 1);
    for (qsizetype i = 0; i < particles.size(); ++i) {
        const SparkleParticle &p = particles.at(i);
        const QPointF centre = sparkleCentre(p, size, t);
        // Only the centre is tested, so a dot just outside the circle may still glow a little into
        // it. Skipped particles leave no mark, so the list's length changes from frame to frame
        // and an index in it does not identify a particle.
        if (std::hypot(centre.x() - face.x(), centre.y() - face.y()) <= faceRadius)
            continue;
        const double twinkle = (std::sin(1.7 * t * p.speed + p.phaseOffset) + 1) / 2;
        const double r = (0.48 + 0.65 * twinkle) * p.baseSize;
        // The particle's index picks the colour: each third takes the mood, the rest gold. Gold's
        // extra shimmer takes away at most 0.066, so its opacity stays at 0.154 or more.
        const QColor colour =
            i % 3 == 0 ? faded(mood, 0.18 + 0.32 * twinkle)
                       : faded(sparkleGold, 0.22 + 0.38 * twinkle -
                                                0.033 * (1 + std::sin(0.3 * t + p.phaseOffset)));
        marks.append({StageMark::Shape::glowDot, centre, r, colour});
        if (i % 7 == 0 && twinkle > 0.75) {
            const QColor star = faded(i % 14 == 0 ? mood : sparkleGold, 0.3 * twinkle);
            marks.append({StageMark::Shape::fourPointedStar, centre, 1.2 * r, star});
        }
    }
    return marks;
}

QList<StageMark> glints(QSizeF size, double t) {
    const double w = size.width();
    const double h = size.height();
    QList<StageMark> marks;
    for (std::size_t i = 0; i < glintAnchors.size(); ++i) {
        // The sine must exceed 0.755 for a glint to show, so each is dark for over three quarters
        // of its cycle, and strength peaks at 1. Phase and pace differ by index, which keeps the
        // six from flashing together.
        const double strength = 4 * (std::sin(1.7 * i + (1.1 + 0.23 * i) * t) - 0.75);
        if (strength <= 0.02)
            continue;
        const QPointF centre(glintAnchors[i].first * w, glintAnchors[i].second * h);
        const double r = 0.013 * w * (strength + 0.6);
        marks.append(
            {StageMark::Shape::fourPointedStar, centre, r, faded(glintGold, 0.75 * strength)});
        marks.append(
            {StageMark::Shape::glowDot, centre, 0.8 * r, faded(Qt::white, 0.35 * strength)});
    }
    return marks;
}

void paintLights(QPainter &painter, const QList<StageMark> &marks, GlowSprites &sprites) {
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    for (const StageMark &mark : marks) {
        const bool dot = mark.shape == StageMark::Shape::glowDot;
        // Only glow dots need a picture; other shapes get a null image, which paintLight does not
        // read.
        paintLight(painter, mark, dot ? sprites.glowDot(mark.colour).image : QImage());
    }
    painter.restore();
}

void paintLight(QPainter &painter, const StageMark &mark, const QImage &dot) {
    // Every shape but glowDot is filled as a four-pointed star, so disc marks, such as the
    // backdrop's stars, must not be passed here.
    if (mark.shape != StageMark::Shape::glowDot) {
        painter.fillPath(StagePaint::fourPointedStar(mark.centre, mark.radius), mark.colour);
        return;
    }
    const double opacity = painter.opacity();
    const QPointF reach(mark.radius, mark.radius);
    // The mark's opacity multiplies the painter's instead of replacing it, so a fade set by the
    // caller, as in StageLightNode::render, still applies. It is put back afterwards because
    // paintLights reuses the painter for the next mark.
    painter.setOpacity(opacity * mark.colour.alphaF());
    painter.drawImage(QRectF(mark.centre - reach, mark.centre + reach), dot);
    painter.setOpacity(opacity);
}

} // namespace StageEffects
