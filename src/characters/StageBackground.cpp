/*
 * Paints the backdrop in two passes that callers drive separately. paintSoft fills the theme's
 * gradient and then branches: a loaded photo goes to paintPhoto, anything else to paintShapes,
 * which layers blurred discs, beams and a floor glow. paintStars draws the marks that stars()
 * computes and belongs after paintSoft, since the gradient fill would cover them. Everything is
 * computed from the stage size, the theme and the clock tau, with no state kept between frames, so
 * equal arguments give equal positions. Blurred beams and the floor glow come as pictures from the
 * caller's GlowSprites.
 */
#include "characters/StageBackground.h"

#include "characters/GlowSprites.h"
#include "characters/StagePaint.h"
#include "core/ColorHex.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

using StagePaint::faded;

namespace {

// Stars step across the width by 0.013 each, so the last one, k = 76, sits at 0.988 of it; a 78th
// would start at 1.001, off the stage.
constexpr int starCount = 77;

double fraction(double value) {
    return value - std::floor(value);
}

// The key includes the alpha, so two colours that differ only in opacity get different keys.
QString colourKey(const QColor &colour) {
    return QString::number(colour.rgba(), 16);
}

// A soft light beam: a horizontal band of four colours, blurred, tilted about its centre by
// `degrees` after the blur and centred at `centre`.
void paintBeam(QPainter &painter, GlowSprites &sprites, QSizeF band, double sigma,
               const QList<QColor> &colours, double degrees, QPointF centre) {
    // The key carries the colours because the drawing callback depends on them; band, sigma and
    // scale are passed beside it. Angle and centre stay out: the painter applies them below, so a
    // drifting beam keeps asking for the same picture.
    QString key = QStringLiteral("beam");
    for (const QColor &colour : colours)
        key += u':' + colourKey(colour);
    const double scale = StagePaint::deviceScale(painter);
    const GlowSprites::Sprite sprite =
        sprites.shape(key, band, sigma, scale, [&](QPainter &p, QRectF rect) {
            QLinearGradient gradient(rect.topLeft(), rect.topRight());
            gradient.setStops(StagePaint::evenStops(colours));
            p.fillRect(rect, gradient);
        });
    painter.save();
    // These apply to the picture in reverse order: it is first shifted so that the band's middle
    // lies on the origin, then turned, then moved to `centre`. In another order the beam would
    // swing around its corner.
    painter.translate(centre);
    painter.rotate(degrees);
    painter.translate(-band.width() / 2, -band.height() / 2);
    painter.drawImage(sprite.rect, sprite.image);
    painter.restore();
}

} // namespace

bool StageBackground::hasExtraGlows(BackgroundTheme theme) {
    return theme == BackgroundTheme::midnightNeon || theme == BackgroundTheme::aurora ||
           theme == BackgroundTheme::cosmicVoid;
}

bool StageBackground::hasStars(BackgroundTheme theme) {
    return theme == BackgroundTheme::cosmicVoid;
}

bool StageBackground::hasBeams(BackgroundTheme theme) {
    return hasExtraGlows(theme) || theme == BackgroundTheme::ocean ||
           theme == BackgroundTheme::velvetNight;
}

QRectF StageBackground::aspectFill(QSizeF picture, QSizeF size) {
    // A picture with a zero or negative side has no aspect to keep, so the whole stage is
    // returned.
    if (picture.isEmpty())
        return QRectF(QPointF(0, 0), size);
    // A 400 x 300 picture on a 200 x 200 stage becomes about 266.7 x 200, placed at x = -33.3, so
    // the overhang is equal on both sides.
    const QSizeF covered = picture.scaled(size, Qt::KeepAspectRatioByExpanding);
    return QRectF(
        QPointF((size.width() - covered.width()) / 2, (size.height() - covered.height()) / 2),
        covered);
}

void StageBackground::paintSoft(QPainter &painter, QSizeF size, double tau,
                                GlowSprites &sprites) const {
    const ThemePalette colours = palette(theme, c1, c2);
    QLinearGradient base(QPointF(0, 0), QPointF(size.width(), size.height()));
    base.setStops(StagePaint::evenStops(colours.base));
    painter.fillRect(QRectF(QPointF(0, 0), size), base);
    // The photo theme without a loaded picture takes the second branch and gets the drifting
    // shapes over its gradient.
    if (showsPhoto())
        paintPhoto(painter, size);
    else
        paintShapes(painter, size, tau, colours, sprites);
}

void StageBackground::paintStars(QPainter &painter, QSizeF size, double tau) const {
    const QList<StageMark> marks = stars(size, tau);
    if (marks.isEmpty())
        return;
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const StageMark &star : marks) {
        painter.setBrush(star.colour);
        painter.drawEllipse(star.centre, star.radius, star.radius);
    }
    painter.restore();
}

QList<StageMark> StageBackground::stars(QSizeF size, double tau) const {
    QList<StageMark> marks;
    if (!hasStars(theme) || showsPhoto())
        return marks;
    marks.reserve(starCount);
    for (int k = 0; k < starCount; ++k) {
        // `a` is the place across the stage; `b` and `c` are scattered from it by the fractional
        // part, so the field looks random yet is the same on each call. For k = 10, a = 0.13, b =
        // 0.149 and c = 0.281.
        const double a = k * 0.013;
        const double b = fraction(7.3 * a + 0.2);
        const double c = fraction(13.7 * a + 0.5);
        // `c` also sets the pace, from 1.5 to 4.5 radians per unit of tau, so larger stars twinkle
        // faster. The result is scaled to 0..1, which keeps the opacity below between 0.35 and
        // 0.9.
        const double twinkle = (std::sin(17 * a + (3 * c + 1.5) * tau) + 1) / 2;
        const double r = (1.4 * c + 0.8) * (0.7 * twinkle + 0.5);
        marks.append({StageMark::Shape::disc, QPointF(a * size.width(), b * size.height()), r,
                      faded(Qt::white, 0.35 + 0.55 * twinkle)});
    }
    return marks;
}

void StageBackground::paintPhoto(QPainter &painter, QSizeF size) const {
    const QRectF frame(QPointF(0, 0), size);
    painter.save();
    // aspectFill usually returns a rectangle larger than the stage, so the clip does the cropping.
    painter.setClipRect(frame);
    painter.drawImage(aspectFill(photo.deviceIndependentSize(), size), photo);
    painter.restore();
    painter.fillRect(frame, faded(Qt::black, 0.12));
}

void StageBackground::paintShapes(QPainter &painter, QSizeF size, double tau,
                                  const ThemePalette &colours, GlowSprites &sprites) const {
    const double w = size.width();
    const double h = size.height();
    // Radii and blurs follow the shorter side, while positions follow width and height; the drift
    // of most glows is partly in fixed points, so it does not grow with the stage.
    const double m = std::min(w, h);
    const QPointF centre(w / 2, h / 2);
    const auto at = [&](double dx, double dy) { return centre + QPointF(dx, dy); };

    StagePaint::fillBlurredDisc(
        painter, at(-0.32 * w + 50 * std::sin(0.13 * tau), -0.22 * h + 36 * std::cos(0.11 * tau)),
        0.475 * m, 0.17 * m, faded(colours.blobA, 0.55));
    StagePaint::fillBlurredDisc(
        painter, at(0.34 * w + 60 * std::cos(0.09 * tau), 0.26 * h + 36 * std::sin(0.12 * tau)),
        0.425 * m, 0.2 * m, faded(colours.blobB, 0.5));

    painter.save();
    // Screen can only brighten, so overlapping glows and beams never darken the gradient. The
    // restore below ends it before the floor glow, which is painted in the caller's own mode.
    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    if (hasExtraGlows(theme)) {
        StagePaint::fillBlurredDisc(
            painter, at(0.18 * w * std::cos(0.07 * tau), 0.12 * h + 42 * std::sin(0.08 * tau)),
            0.35 * m, 0.22 * m, faded(colours.blobB, 0.28));
        StagePaint::fillBlurredDisc(
            painter, at(0.28 * w + 30 * std::sin(0.11 * tau), -0.3 * h + 50 * std::cos(0.07 * tau)),
            0.25 * m, 0.18 * m, faded(colours.blobA, 0.22));
    }
    if (hasBeams(theme)) {
        // Both ends of each beam use this clear colour, so the light fades out along its length
        // instead of stopping at an edge.
        const QColor clear = faded(colours.blobA, 0);
        paintBeam(painter, sprites, QSizeF(1.4 * w, 0.28 * m), 0.06 * m,
                  {clear, faded(colours.blobA, 0.35), faded(colours.blobB, 0.3), clear},
                  6 * std::sin(0.07 * tau) - 14, at(0.1 * w * std::sin(0.05 * tau), -0.28 * h));
        paintBeam(painter, sprites, QSizeF(1.2 * w, 0.18 * m), 0.07 * m,
                  {clear, faded(colours.blobB, 0.2), faded(colours.blobA, 0.18), clear},
                  5 * std::cos(0.06 * tau) + 8, at(0.08 * w * std::cos(0.04 * tau), -0.12 * h));
    }
    painter.restore();

    const QSizeF floor(0.8 * w, 0.25 * m);
    const GlowSprites::Sprite glow =
        sprites.shape(QStringLiteral("floor:") + colourKey(colours.floor), floor, 0.08 * m,
                      StagePaint::deviceScale(painter), [&](QPainter &p, QRectF rect) {
                          p.setPen(Qt::NoPen);
                          p.setBrush(faded(colours.floor, 0.45));
                          p.drawEllipse(rect);
                      });
    // The ellipse is centred on the bottom edge, so only its upper half shows. On an 800 x 600
    // stage it measures 640 x 150 and is moved by (80, 525), spanning heights 525 to 675 before
    // the blur.
    painter.drawImage(glow.rect.translated(centre.x() - floor.width() / 2, h - floor.height() / 2),
                      glow.image);
}
