#include "characters/FigureLayer.h"

#include "characters/ArtFrame.h"
#include "characters/GaussianBlur.h"
#include "characters/PortraitPlacement.h"
#include "characters/StagePaint.h"
#include "characters/StageScene.h"

#include <QPainter>
#include <QStringList>
#include <cmath>
#include <functional>
#include <future>

namespace {

constexpr double sizeStep = 1.05;
// Silhouettes are blurred at a resolution where their deviation is this many pixels, then
// scaled up: a blurred outline carries no detail that the scaling could lose.
constexpr double workingSigma = 2.5;

struct Shadow {
    double sigma; // points; a shadow radius is two deviations
    double opacity;
};
constexpr Shadow wideShadow{11, 0.28};
constexpr Shadow closeShadow{3, 0.18};
constexpr double closeShadowDrop = 4;
// The far shadow falls this far, and further by 0.6 of the bob (at most 5.5).
constexpr double wideShadowDrop = 14;
constexpr double maxWideDrop = wideShadowDrop + 0.6 * 5.5;

// The first height of the series of steps at or above `pixels`.
double stepHeight(double pixels) {
    return std::pow(sizeStep, std::ceil(std::log(std::max(pixels, 1.0)) / std::log(sizeStep)));
}

int marginFor(double sigma) {
    return int(std::ceil(3 * sigma));
}

// An image larger than the whole cache is used but not kept.
QImage kept(QCache<QString, QImage> &cache, const QString &key, const QImage &image) {
    if (image.sizeInBytes() <= cache.maxCost())
        cache.insert(key, new QImage(image), image.sizeInBytes());
    return image;
}

// The picture kept under `key`, or a thread of its own making it.
std::future<QImage> keptOrMade(QCache<QString, QImage> &cache, const QString &key,
                               std::function<QImage()> make) {
    if (const QImage *cached = cache.object(key)) {
        std::promise<QImage> ready;
        ready.set_value(*cached);
        return ready.get_future();
    }
    return std::async(std::launch::async, std::move(make));
}

} // namespace

QString FigureLayer::pictureKey(const QImage &image, QSize pixels) {
    return QString::number(image.cacheKey()) + u'@' + QString::number(pixels.width()) + u'x' +
           QString::number(pixels.height());
}

QImage FigureLayer::scaledPicture(const QImage &image, QSize pixels) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage FigureLayer::picture(const QImage &image, QSize pixels) {
    const QString key = pictureKey(image, pixels);
    if (const QImage *cached = m_pictures.object(key))
        return *cached;
    return kept(m_pictures, key, scaledPicture(image, pixels));
}

QString FigureLayer::shadowKey(const ArtFrame &art, QSize pixels, double sigma) {
    return art.identity + u'@' + QString::number(pixels.width()) + u'x' +
           QString::number(pixels.height()) + u'~' + QString::number(sigma, 'f', 2);
}

QImage FigureLayer::silhouette(const QImage &image, QSize pixels, double sigma) {
    const int margin = marginFor(sigma);
    const QSize full = pixels + QSize(2 * margin, 2 * margin);
    const double scale = std::min(1.0, workingSigma / sigma);
    QImage outline(
        QSize(int(std::ceil(full.width() * scale)), int(std::ceil(full.height() * scale))),
        QImage::Format_ARGB32_Premultiplied);
    outline.fill(Qt::transparent);
    {
        QPainter painter(&outline);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(scale, scale);
        painter.drawImage(QRect(QPoint(margin, margin), pixels), image);
    }
    const QImage blurred = gaussianBlurredAlpha(outline, sigma * scale)
                               .scaled(full, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return blurred.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A new face or size: its two shadows and its picture, the largest pieces of work of a first
// frame, are made side by side.
QImage FigureLayer::compose(const StageScene &scene, QSize pixels, double k, int drop) {
    const ArtFrame &art = *scene.portrait;
    const QImage image = art.image;
    const double farSigma = wideShadow.sigma * k;
    const double nearSigma = closeShadow.sigma * k;
    const QString farKey = shadowKey(art, pixels, farSigma);
    const QString nearKey = shadowKey(art, pixels, nearSigma);
    const QString shownKey = pictureKey(image, pixels);
    std::future<QImage> farMade = keptOrMade(m_shadows, farKey, [image, pixels, farSigma] {
        return silhouette(image, pixels, farSigma);
    });
    std::future<QImage> nearMade = keptOrMade(m_shadows, nearKey, [image, pixels, nearSigma] {
        return silhouette(image, pixels, nearSigma);
    });
    std::future<QImage> shownMade =
        keptOrMade(m_pictures, shownKey, [image, pixels] { return scaledPicture(image, pixels); });
    const QImage far = kept(m_shadows, farKey, farMade.get());
    const QImage near = kept(m_shadows, nearKey, nearMade.get());
    const QImage shown = kept(m_pictures, shownKey, shownMade.get());

    const int margin = marginFor(farSigma);
    const int nearAt = margin - marginFor(nearSigma);
    const int longestDrop = int(std::ceil(maxWideDrop * k));
    QImage composite(pixels.width() + 2 * margin, pixels.height() + 2 * margin + longestDrop,
                     QImage::Format_ARGB32_Premultiplied);
    composite.fill(Qt::transparent);
    QPainter painter(&composite);
    painter.setOpacity(wideShadow.opacity);
    painter.drawImage(QPoint(0, drop), far);
    painter.setOpacity(closeShadow.opacity);
    painter.drawImage(QPoint(nearAt, nearAt + int(std::lround(closeShadowDrop * k))), near);
    if (scene.outgoing && scene.fadeIn < 1) {
        painter.setOpacity(1 - scene.fadeIn);
        painter.drawImage(QPoint(margin, margin), picture(scene.outgoing->image, pixels));
    }
    painter.setOpacity(scene.outgoing ? scene.fadeIn : 1.0);
    painter.drawImage(QPoint(margin, margin), shown);
    return composite;
}

FigureLayer::Composite FigureLayer::composite(const StageScene &scene,
                                              const PortraitPlacement &placement,
                                              double deviceScale) {
    const double height = placement.frame.height();
    if (!scene.portrait || !(height > 0) || !(placement.frame.width() > 0))
        return {};
    // Pixels per point of the frame, at the step above the size it is shown at.
    const double k = stepHeight(height * deviceScale) / height;
    const QSize pixels(std::max(1, int(std::lround(placement.frame.width() * k))),
                       std::max(1, int(std::lround(height * k))));
    const int drop = int(std::lround((wideShadowDrop + 0.6 * placement.bob) * k));
    const bool fading = scene.outgoing && scene.fadeIn < 1;
    const QString key = QString::number(scene.portrait->image.cacheKey()) + u'@' +
                        QString::number(pixels.width()) + u'x' + QString::number(pixels.height()) +
                        u'+' + QString::number(drop);
    const int margin = marginFor(wideShadow.sigma * k);
    Composite result{{}, QPoint(-margin, -margin), k};
    if (const QImage *cached = fading ? nullptr : m_compositions.object(key)) {
        result.image = *cached;
        return result;
    }
    result.image =
        fading ? compose(scene, pixels, k, drop) : firstOrComposed(scene, pixels, k, drop);
    if (!fading)
        kept(m_compositions, key, result.image);
    return result;
}

void FigureLayer::keepFirstOnDisk(const FigureDiskCache &disk) {
    m_disk = disk;
}

// Only the first composition of a run is looked up on disk and kept there: the one the next
// start is likely to show first.
QImage FigureLayer::firstOrComposed(const StageScene &scene, QSize pixels, double k, int drop) {
    const std::optional<FigureDiskCache> disk = std::exchange(m_disk, std::nullopt);
    if (!disk)
        return compose(scene, pixels, k, drop);
    const QImage &art = scene.portrait->image;
    const QString key =
        QStringList{scene.portrait->identity,
                    QString::number(qHashBits(art.constBits(), size_t(art.sizeInBytes())), 16),
                    QString::number(art.width()),
                    QString::number(art.height()),
                    QString::number(pixels.width()),
                    QString::number(pixels.height()),
                    QString::number(k, 'g', 17),
                    QString::number(drop),
                    recipe()}
            .join(u'|');
    if (std::optional<QImage> found = disk->find(key))
        return *found;
    const QImage composed = compose(scene, pixels, k, drop);
    disk->keep(key, composed);
    return composed;
}

// What a composition is made by, so that a picture kept by a program that drew its shadows
// otherwise is not taken for one of this program's.
QString FigureLayer::recipe() {
    return QStringList{QString::number(workingSigma),        QString::number(wideShadow.sigma),
                       QString::number(wideShadow.opacity),  QString::number(closeShadow.sigma),
                       QString::number(closeShadow.opacity), QString::number(closeShadowDrop),
                       QString::number(maxWideDrop)}
        .join(u',');
}

void FigureLayer::paint(QPainter &painter, const StageScene &scene,
                        const PortraitPlacement &placement) {
    const Composite figure = composite(scene, placement, StagePaint::deviceScale(painter));
    if (figure.image.isNull())
        return;
    const double k = figure.pixelsPerPoint;
    painter.save();
    painter.setTransform(placement.transform(), true);
    painter.scale(1 / k, 1 / k);
    painter.drawImage(figure.origin, figure.image);
    painter.restore();
}
