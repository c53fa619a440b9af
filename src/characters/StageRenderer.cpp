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
// The spinner's picture: its spokes reach 10.6 points from its centre.
constexpr double spinnerSize = 24;

QString colourKey(const QColor &colour) {
    return QString::number(colour.rgba64(), 16);
}

QSize devicePixels(QSizeF size, double scale) {
    return {int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale))};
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
            StageEffects::paintLights(painter, StageEffects::glints(placement.frame, t), m_sprites);
            painter.restore();
        }
    } else {
        paintSpinner(painter, size, t);
    }
    if (safe.sparkles)
        StageEffects::paintLights(painter, StageEffects::sparkles(size, safe, t), m_sprites);
    paintVignette(painter, size, safe.isLight);
    painter.restore();
}

StageLayers StageRenderer::layers(QSizeF size, double scale, const StageScene &scene, double t) {
    StageLayers layers;
    if (size.isEmpty() || !std::isfinite(t) || !(scale > 0))
        return layers;
    const StageScene safe = scene.sanitized();
    layers.backdrop = backdrop(devicePixels(size, scale), size, safe, t);
    layers.stars = safe.background.stars(size, safe.background.clock(t));
    if (safe.portrait) {
        const PortraitPlacement placement =
            PortraitPlacement::place(size, safe.portrait->image.deviceIndependentSize(), safe, t);
        layers.figure = m_figure.composite(safe, placement, scale);
        const double k = layers.figure.pixelsPerPoint;
        layers.figureTransform = QTransform::fromScale(1 / k, 1 / k) * placement.transform();
        if (safe.glints) {
            layers.glints = StageEffects::glints(placement.frame, t);
            layers.glintTransform = placement.transform();
        }
    } else {
        layers.spinner = spinner(scale, t);
        layers.spinnerRect =
            QRectF(QPointF(size.width() - spinnerSize, size.height() - spinnerSize) / 2,
                   QSizeF(spinnerSize, spinnerSize));
    }
    if (safe.sparkles)
        layers.sparkles = StageEffects::sparkles(size, safe, t);
    layers.vignette = vignette(size, safe.isLight);
    return layers;
}

StageLayers StageRenderer::stamped(QSizeF size, double scale, const StageScene &scene, double t) {
    StageLayers stage = layers(size, scale, scene, t);
    if (stage.backdrop.isNull())
        return stage;
    const StageScene safe = scene.sanitized();
    stage.backdrop = stretchedBackdrop(devicePixels(size, scale), size, safe, t);
    stage.starStamps = stamps(stage.stars);
    stage.glintLights = lights(stage.glints);
    stage.sparkleLights = lights(stage.sparkles);
    stage.vignettePicture = vignettePicture(size, scale, safe.isLight);
    return stage;
}

QList<StageStamp> StageRenderer::stamps(const QList<StageMark> &marks) {
    QList<StageStamp> stamps;
    stamps.reserve(marks.size());
    for (const StageMark &mark : marks)
        stamps.append(StageStamp::of(mark, m_sprites));
    return stamps;
}

QList<StageLayers::Light> StageRenderer::lights(const QList<StageMark> &marks) {
    QList<StageLayers::Light> lights;
    lights.reserve(marks.size());
    for (const StageMark &mark : marks)
        lights.append({mark, mark.shape == StageMark::Shape::glowDot
                                 ? m_sprites.glowDot(mark.colour).image
                                 : QImage()});
    return lights;
}

QImage StageRenderer::backdrop(QSize pixels, QSizeF size, const StageScene &scene, double t) {
    const StageBackground &background = scene.background;
    // A photo does not drift: only the glows follow the backdrop's clock.
    const double tau = background.showsPhoto()
                           ? 0.0
                           : std::floor(background.clock(t) / backdropStep) * backdropStep;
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
    return m_backdrop;
}

void StageRenderer::paintBackdrop(QPainter &painter, QSizeF size, const StageScene &scene,
                                  double t) {
    const QSize pixels = devicePixels(size, StagePaint::deviceScale(painter));
    painter.drawImage(QRectF(QPointF(0, 0), size), stretchedBackdrop(pixels, size, scene, t));
}

// The soft backdrop is scaled up once per change and kept.
QImage StageRenderer::stretchedBackdrop(QSize pixels, QSizeF size, const StageScene &scene,
                                        double t) {
    const QImage soft = backdrop(pixels, size, scene, t);
    if (soft.cacheKey() == m_stretchedFrom)
        return m_stretchedBackdrop;
    m_stretchedFrom = soft.cacheKey();
    if (soft.size() == pixels) {
        m_stretchedBackdrop = soft;
        return m_stretchedBackdrop;
    }
    // Stretched by the painter's bilinear filter, as a graphics card would: a few times cheaper
    // than QImage's smooth scaling, which weighs areas the soft picture has no detail in.
    m_stretchedBackdrop = QImage(pixels, soft.format());
    {
        // Ended before the picture is handed on: a copy of a picture being painted is a deep one.
        QPainter painter(&m_stretchedBackdrop);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRect(QPoint(0, 0), pixels), soft);
    }
    return m_stretchedBackdrop;
}

QImage StageRenderer::renderBackdrop(QSize pixels, QSizeF size, const StageScene &scene, double tau,
                                     double auraClock) {
    const double scale = pixels.width() / size.width();
    const bool sharp = scene.background.showsPhoto();
    const double drawScale = sharp ? scale : scale * softScale;
    // Opaque, and made so that it says so: a scene graph then copies it rather than blending it
    // and draws nothing that lies below it.
    QImage image(sharp ? pixels
                       : QSize(std::max(1, int(std::ceil(pixels.width() * softScale))),
                               std::max(1, int(std::ceil(pixels.height() * softScale)))),
                 QImage::Format_RGB32);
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
    return image;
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

QImage StageRenderer::spinner(double scale, double t) {
    QImage image(devicePixels(QSizeF(spinnerSize, spinnerSize), scale),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSpinner(painter, QSizeF(spinnerSize, spinnerSize), t);
    return image;
}

StageLayers::Vignette StageRenderer::vignette(QSizeF size, bool light) {
    const double d = std::max(size.width(), size.height());
    const double outer = 0.78 * d;
    // Clear up to half the distance between the gradient's inner and outer radii.
    return {QPointF(size.width() / 2, size.height() / 2), (0.25 * d + outer) / 2, outer,
            faded(Qt::black, light ? 0.1 : 0.32)};
}

QImage StageRenderer::vignettePicture(QSizeF size, double scale, bool light) {
    const QString key = QString::number(size.width()) + u'x' + QString::number(size.height()) +
                        u'@' + QString::number(scale) + (light ? u'L' : u'D');
    if (key == m_vignetteKey)
        return m_vignette;
    const StageLayers::Vignette shape = vignette(size, light);
    m_vignette = QImage(devicePixels(size, scale), QImage::Format_ARGB32_Premultiplied);
    m_vignette.setDevicePixelRatio(scale);
    m_vignette.fill(Qt::transparent);
    {
        // Ended before the picture is handed on: a copy of a picture being painted is a deep one.
        QPainter image(&m_vignette);
        QRadialGradient gradient(shape.centre, shape.outerRadius);
        gradient.setStops({{0, Qt::transparent},
                           {shape.clearRadius / shape.outerRadius, Qt::transparent},
                           {1, shape.edge}});
        // The gradient is clear inside its clear circle: only the parts outside it are filled.
        for (const QRect part : shadedParts(size, scale, shape.clearRadius))
            image.fillRect(QRectF(QPointF(part.topLeft()) / scale, QSizeF(part.size()) / scale),
                           gradient);
    }
    m_vignetteKey = key;
    return m_vignette;
}

// The stage's device pixels in bands of rows, each less the chord that is clear on every one of
// its rows: the one of the row farthest from the centre. Bands and edges lie on whole device
// pixels, so every part is copied pixel for pixel.
QList<QRect> StageRenderer::shadedParts(QSizeF size, double scale, double clearRadius) {
    const double w = size.width();
    const double h = size.height();
    const QSize pixels = devicePixels(size, scale);
    const int rows = pixels.height();
    const int columns = pixels.width();
    QList<QRect> parts;
    for (int i = 0; i < vignetteBands; ++i) {
        const int top = rows * i / vignetteBands;
        const int bottom = rows * (i + 1) / vignetteBands;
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
                parts.append(part);
        }
    }
    return parts;
}

// The vignette darkens only beyond half the distance between its radii: it is made once as an
// image and only the bands of the stage outside that clear circle are drawn.
void StageRenderer::paintVignette(QPainter &painter, QSizeF size, bool light) {
    const double scale = StagePaint::deviceScale(painter);
    const QImage picture = vignettePicture(size, scale, light);
    for (const QRect part : shadedParts(size, scale, vignette(size, light).clearRadius))
        painter.drawImage(QRectF(QPointF(part.topLeft()) / scale, QSizeF(part.size()) / scale),
                          picture, part);
}
