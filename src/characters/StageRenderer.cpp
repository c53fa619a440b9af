#include "characters/StageRenderer.h"

#include "characters/PortraitPlacement.h"
#include "characters/StageEffects.h"
#include "characters/StagePaint.h"
#include "characters/StageScene.h"

#include <QPainter>
#include <cmath>

using StagePaint::faded;

namespace {

// The soft backdrop carries no detail finer than its blurs, so it is drawn at this fraction of
// the stage's resolution and scaled up once.
constexpr double softScale = 0.25;
// The vignette is clear inside a circle; the rest of the stage is covered in this many bands.
constexpr int vignetteBands = 24;

QString colourKey(const QColor &colour) {
    return QString::number(colour.rgba64(), 16);
}

} // namespace

void StageRenderer::paint(QPainter &painter, QSizeF size, const StageScene &scene, double t) {
    if (size.isEmpty() || !std::isfinite(t))
        return;
    const StageScene safe = scene.sanitized();
    painter.save();
    painter.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintBackdrop(painter, size, safe, t);
    safe.background.paintStars(painter, size, safe.background.clock(t));
    if (safe.portrait) {
        const PortraitPlacement placement =
            PortraitPlacement::place(size, safe.portrait->image.deviceIndependentSize(), safe, t);
        m_figure.paint(painter, safe, placement);
        if (safe.glints) {
            painter.save();
            painter.setTransform(placement.transform(), true);
            StageEffects::paintGlints(painter, placement.frame, t, m_sprites);
            painter.restore();
        }
    } else {
        paintSpinner(painter, size, t);
    }
    if (safe.sparkles)
        StageEffects::paintSparkles(painter, size, safe, t, m_sprites);
    paintVignette(painter, size, safe.isLight);
    painter.restore();
}

void StageRenderer::paintBackdrop(QPainter &painter, QSizeF size, const StageScene &scene,
                                  double t) {
    const double scale = StagePaint::deviceScale(painter);
    const QSize pixels(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale)));
    const StageBackground &background = scene.background;
    const double tau = std::floor(background.clock(t) / backdropStep) * backdropStep;
    const double auraClock = StageEffects::auraMoves(scene) ? t : 0.0;
    const QPointF aura = StageEffects::auraCentre(scene);
    const bool auraShows = scene.aura || StageEffects::auraMoves(scene);
    QStringList key = {QString::number(pixels.width()),
                       QString::number(pixels.height()),
                       QString::number(size.width()),
                       QString::number(size.height()),
                       QString::number(int(background.theme)),
                       colourKey(background.c1),
                       colourKey(background.c2),
                       QString::number(background.photo.cacheKey()),
                       QString::number(tau, 'f', 3)};
    if (auraShows)
        key << QString::number(scene.aura) << QString::number(int(scene.liveState))
            << colourKey(scene.mood) << QString::number(scene.level, 'g', 6)
            << QString::number(aura.x(), 'g', 6) << QString::number(aura.y(), 'g', 6)
            << QString::number(auraClock, 'f', 6);
    const QString joined = key.join(u',');
    if (joined != m_backdropKey) {
        m_backdrop = renderBackdrop(pixels, size, scene, tau, auraClock);
        m_backdropKey = joined;
    }
    painter.drawImage(QRectF(QPointF(0, 0), size), m_backdrop);
}

QImage StageRenderer::renderBackdrop(QSize pixels, QSizeF size, const StageScene &scene, double tau,
                                     double auraClock) {
    const double scale = pixels.width() / size.width();
    const bool sharp = scene.background.showsPhoto();
    const double drawScale = sharp ? scale : scale * softScale;
    QImage image(sharp ? pixels
                       : QSize(std::max(1, int(std::ceil(pixels.width() * softScale))),
                               std::max(1, int(std::ceil(pixels.height() * softScale)))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    {
        // Painters take no device pixel ratio below 1, so the scale is set by hand.
        QPainter painter(&image);
        painter.scale(drawScale, drawScale);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        scene.background.paintSoft(painter, size, tau, m_sprites);
        StageEffects::paintAura(painter, size, scene, auraClock, m_sprites);
    }
    QImage full =
        sharp ? image : image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    full.setDevicePixelRatio(scale);
    return full;
}

void StageRenderer::paintSpinner(QPainter &painter, QSizeF size, double t) {
    constexpr int spokes = 8;
    const int lead = int(std::floor(std::fmod(std::abs(t) * spokes, spokes)));
    painter.save();
    painter.translate(size.width() / 2, size.height() / 2);
    for (int i = 0; i < spokes; ++i) {
        const int age = (lead - i + spokes) % spokes;
        painter.setPen(QPen(faded(Qt::white, 1.0 - 0.1 * age), 2.2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -5), QPointF(0, -9.5));
        painter.rotate(360.0 / spokes);
    }
    painter.restore();
}

// The vignette darkens only beyond half the distance between its radii: it is made once as an
// image and only the bands of the stage outside that clear circle are drawn.
void StageRenderer::paintVignette(QPainter &painter, QSizeF size, bool light) {
    const double w = size.width();
    const double h = size.height();
    const double d = std::max(w, h);
    const double outer = 0.78 * d;
    const double clearRadius = (0.25 * d + outer) / 2;
    const double scale = StagePaint::deviceScale(painter);
    const QString key = QString::number(w) + u'x' + QString::number(h) + u'@' +
                        QString::number(scale) + (light ? u'L' : u'D');
    if (key != m_vignetteKey) {
        m_vignette = QImage(QSize(int(std::ceil(w * scale)), int(std::ceil(h * scale))),
                            QImage::Format_ARGB32_Premultiplied);
        m_vignette.setDevicePixelRatio(scale);
        m_vignette.fill(Qt::transparent);
        QPainter image(&m_vignette);
        QRadialGradient gradient(QPointF(w / 2, h / 2), outer);
        gradient.setStops({{0, Qt::transparent},
                           {clearRadius / outer, Qt::transparent},
                           {1, faded(Qt::black, light ? 0.1 : 0.32)}});
        image.fillRect(QRectF(0, 0, w, h), gradient);
        m_vignetteKey = key;
    }
    // Bands and edges on whole device pixels, so every part is copied pixel for pixel.
    const int rows = m_vignette.height();
    const int columns = m_vignette.width();
    for (int i = 0; i < vignetteBands; ++i) {
        const int top = rows * i / vignetteBands;
        const int bottom = rows * (i + 1) / vignetteBands;
        // Only the chord that is clear on every row of the band may be left out: the one of
        // the row farthest from the centre.
        const double farthest =
            std::max(std::abs(top / scale - h / 2), std::abs(bottom / scale - h / 2));
        const double half = farthest < clearRadius
                                ? std::sqrt(clearRadius * clearRadius - farthest * farthest)
                                : 0.0;
        const int left = std::clamp(int(std::floor((w / 2 - half) * scale)), 0, columns);
        const int right = std::clamp(int(std::ceil((w / 2 + half) * scale)), left, columns);
        for (const QRect part : {QRect(0, top, left, bottom - top),
                                 QRect(right, top, columns - right, bottom - top)}) {
            if (!part.isEmpty())
                painter.drawImage(
                    QRectF(QPointF(part.topLeft()) / scale, QSizeF(part.size()) / scale),
                    m_vignette, part);
        }
    }
}
