/*
 * Makes glows and soft shapes in two ways. Round ones become radial gradients whose stops are
 * computed from the blurred disc's profile, with no image involved. Other shapes and smooth
 * pictures go through make, which looks in the sprite cache and, on a miss, runs the caller's
 * drawing function on a transparent image, blurs it if asked and stores it. The drawing function
 * runs only on a miss, so a key that leaves out something the drawing depends on brings back an
 * old picture.
 */
#include "characters/GlowSprites.h"

#include "characters/GaussianBlur.h"

#include <QPainter>
#include <cmath>

namespace {

// The stops sit at 0/39 to 39/39 of the radius, so both ends are covered.
constexpr int profileStops = 40;
constexpr int integrationSteps = 160;
// Pixels per standard deviation of a sprite: enough for a smooth profile once scaled up.
constexpr double spriteSigmaPixels = 4.0;

// I0(x) * exp(-x), the modified Bessel function scaled so that it stays finite
// (Abramowitz and Stegun 9.8.1 and 9.8.2).
double besselI0Scaled(double x) {
    // The first polynomial fits small arguments only; from 3.75 on the second one works in 3.75 /
    // x and already has the exponential factored out.
    if (x < 3.75) {
        const double y = (x / 3.75) * (x / 3.75);
        const double i0 =
            1.0 + y * (3.5156229 +
                       y * (3.0899424 +
                            y * (1.2067492 + y * (0.2659732 + y * (0.0360768 + y * 0.0045813)))));
        return i0 * std::exp(-x);
    }
    const double y = 3.75 / x;
    const double poly =
        0.39894228 +
        y * (0.01328592 +
             y * (0.00225319 +
                  y * (-0.00157565 +
                       y * (0.00916281 +
                            y * (-0.02057706 +
                                 y * (0.02635537 + y * (-0.01647633 + y * 0.00392377)))))));
    return poly / std::sqrt(x);
}

// The cover of a disc of radius q (in standard deviations) at distance u from its centre
// after a Gaussian blur of deviation 1: the integral over the disc's radii t of
// t exp(-(t^2 + u^2) / 2) I0(t u), by Simpson's rule.
double blurredDisc(double q, double u) {
    // A disc without a radius covers nothing, which also lets a ring with inner radius 0 be
    // computed as a plain disc.
    if (q <= 0)
        return 0;
    const double h = q / integrationSteps;
    double sum = 0;
    for (int i = 0; i <= integrationSteps; ++i) {
        const double t = i * h;
        // The growth of the Bessel function is moved into the exponent: -(t^2 + u^2) / 2 + t u
        // equals -(t - u)^2 / 2. Both factors stay finite for large t u, where I0 alone would
        // overflow.
        const double value = t * std::exp(-(t - u) * (t - u) / 2) * besselI0Scaled(t * u);
        // Simpson's weights run 1, 4, 2, 4 ... 4, 1, which needs an even number of steps.
        const int weight = (i == 0 || i == integrationSteps) ? 1 : (i % 2 ? 4 : 2);
        sum += weight * value;
    }
    return std::clamp(sum * h / 3, 0.0, 1.0);
}

} // namespace

QRadialGradient GlowSprites::ring(QPointF centre, double outer, double inner, double sigma,
                                  const QColor &colour) {
    const double reachRadius = reach(outer, sigma);
    // A gradient needs a radius above zero, also for an empty shape.
    QRadialGradient gradient(centre, std::max(reachRadius, 1e-6));
    // The profile below divides by sigma, so an unblurred shape takes its stops directly. For a
    // disc, every stop has the full colour.
    if (!(sigma > 0)) {
        const double in = inner / reachRadius;
        QColor clear = colour;
        clear.setAlphaF(0);
        gradient.setStops({{0, in > 0 ? clear : colour}, {in, colour}, {1, colour}});
        return gradient;
    }
    for (int i = 0; i < profileStops; ++i) {
        const double position = double(i) / (profileStops - 1);
        const double u = position * reachRadius / sigma;
        // Blurring is linear, so a blurred ring is the blurred outer disc less the blurred inner
        // one.
        const double cover = blurredDisc(outer / sigma, u) - blurredDisc(inner / sigma, u);
        QColor stop = colour;
        // The cover scales the colour's own opacity: half cover of a colour at 0.6 gives 0.3.
        stop.setAlphaF(float(colour.alphaF() * std::clamp(cover, 0.0, 1.0)));
        gradient.setColorAt(position, stop);
    }
    return gradient;
}

GlowSprites::Sprite GlowSprites::shape(const QString &key, QSizeF size, double sigma,
                                       double deviceScale,
                                       const std::function<void(QPainter &, QRectF)> &draw) {
    // A wide blur needs few pixels: sigma 8 is kept at 4 / 8 = 0.5 pixels per unit even when shown
    // at 2, while sigma 1 is kept at 2, as 4 would exceed what the device shows.
    return make(key, size, sigma, std::min(deviceScale, spriteSigmaPixels / std::max(sigma, 1e-3)),
                draw);
}

GlowSprites::Sprite GlowSprites::picture(const QString &key, QSizeF size, double pixelsPerUnit,
                                         const std::function<void(QPainter &, QRectF)> &draw) {
    // Sigma 0 means no margin and no blur, so the picture fills its rectangle.
    return make(key, size, 0, pixelsPerUnit, draw);
}

GlowSprites::Sprite GlowSprites::glowDot(const QColor &colour) {
    constexpr double pictureRadius = 32;
    // Dropping the opacity lets colours that differ only in alpha share one sprite.
    QColor opaque = colour;
    opaque.setAlphaF(1);
    return picture(QStringLiteral("dot:") + QString::number(opaque.rgba(), 16),
                   QSizeF(2 * pictureRadius, 2 * pictureRadius), 1, [&](QPainter &p, QRectF rect) {
                       QRadialGradient gradient(rect.center(), pictureRadius);
                       QColor clear = opaque;
                       clear.setAlphaF(0);
                       gradient.setStops({{0, opaque}, {1, clear}});
                       p.fillRect(rect, gradient);
                   });
}

GlowSprites::Sprite GlowSprites::make(const QString &key, QSizeF size, double sigma, double scale,
                                      const std::function<void(QPainter &, QRectF)> &draw) {
    const double margin = 3 * sigma;
    // The margin is added on both sides before rounding up: 100 units with sigma 8 at scale 0.5
    // take (100 + 48) * 0.5 = 74 pixels. At least one pixel keeps the image from being null.
    const QSize pixels(std::max(1, int(std::ceil((size.width() + 2 * margin) * scale))),
                       std::max(1, int(std::ceil((size.height() + 2 * margin) * scale))));
    const QString cacheKey = key + u'|' + QString::number(pixels.width()) + u'x' +
                             QString::number(pixels.height()) + u'|' +
                             QString::number(sigma * scale, 'f', 2);
    // Taken back from the rounded pixel count, so the rectangle matches the image exactly and the
    // shape is not stretched by the rounding.
    const QRectF rect(-margin, -margin, pixels.width() / scale, pixels.height() / scale);
    if (const Sprite *cached = m_sprites.object(cacheKey))
        return *cached;

    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter ends with this block, before the image is blurred or shared.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Scaling comes first, so the margin and the drawing are both in the shape's units.
        painter.scale(scale, scale);
        painter.translate(margin, margin);
        draw(painter, QRectF(QPointF(0, 0), size));
    }
    auto *sprite = new Sprite{sigma > 0 ? gaussianBlurred(image, sigma * scale) : image, rect};
    // The cache owns the sprite once it is inserted and may delete it later, so callers get a
    // copy; the copy shares its pixels.
    const Sprite result = *sprite;
    m_sprites.insert(cacheKey, sprite, 1);
    return result;
}
