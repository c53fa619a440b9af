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

// A piece of a composition: the one kept in memory, else the one kept on disk when there is a
// disk to look in, else one a thread of its own makes (and the disk then keeps).
class Piece {
public:
    Piece(QCache<QString, QImage> &cache, QString key, const FigureDiskCache *disk, QString diskKey,
          const std::function<QImage()> &make)
        : m_cache(cache)
        , m_key(std::move(key))
        , m_disk(disk)
        , m_diskKey(std::move(diskKey)) {
        std::optional<QImage> found;
        if (const QImage *cached = m_cache.object(m_key))
            found = *cached;
        else if (m_disk)
            found = m_disk->find(m_diskKey);
        if (!found) {
            m_image = std::async(std::launch::async, make);
            return;
        }
        std::promise<QImage> ready;
        ready.set_value(*found);
        m_image = ready.get_future();
        m_disk = nullptr;
    }

    QImage take() {
        const QImage image = m_image.get();
        if (m_disk)
            m_disk->keep(m_diskKey, image);
        return kept(m_cache, m_key, image);
    }

private:
    QCache<QString, QImage> &m_cache;
    QString m_key;
    const FigureDiskCache *m_disk;
    QString m_diskKey;
    std::future<QImage> m_image;
};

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
    // Only the first composition of a run is looked up on disk and kept there: the next start
    // most often shows it first.
    const std::optional<FigureDiskCache> disk = std::exchange(m_disk, std::nullopt);
    const FigureDiskCache *onDisk = disk ? &*disk : nullptr;
    const QString stable = disk ? stableKey(art) + u'|' + QString::number(pixels.width()) + u'x' +
                                      QString::number(pixels.height())
                                : QString();
    Piece far(m_shadows, shadowKey(art, pixels, farSigma), onDisk,
              stable + QStringLiteral("|shadow|") + QString::number(farSigma, 'g', 17),
              [image, pixels, farSigma] { return silhouette(image, pixels, farSigma); });
    Piece near(m_shadows, shadowKey(art, pixels, nearSigma), onDisk,
               stable + QStringLiteral("|shadow|") + QString::number(nearSigma, 'g', 17),
               [image, pixels, nearSigma] { return silhouette(image, pixels, nearSigma); });
    Piece shown(m_pictures, pictureKey(image, pixels), onDisk, stable + QStringLiteral("|picture"),
                [image, pixels] { return scaledPicture(image, pixels); });
    const QImage farShadow = far.take();
    const QImage nearShadow = near.take();
    const QImage shownPicture = shown.take();

    const int margin = marginFor(farSigma);
    const int nearAt = margin - marginFor(nearSigma);
    const int longestDrop = int(std::ceil(maxWideDrop * k));
    QImage composite(pixels.width() + 2 * margin, pixels.height() + 2 * margin + longestDrop,
                     QImage::Format_ARGB32_Premultiplied);
    composite.fill(Qt::transparent);
    QPainter painter(&composite);
    painter.setOpacity(wideShadow.opacity);
    painter.drawImage(QPoint(0, drop), farShadow);
    painter.setOpacity(closeShadow.opacity);
    painter.drawImage(QPoint(nearAt, nearAt + int(std::lround(closeShadowDrop * k))), nearShadow);
    if (scene.outgoing && scene.fadeIn < 1) {
        painter.setOpacity(1 - scene.fadeIn);
        painter.drawImage(QPoint(margin, margin), picture(scene.outgoing->image, pixels));
    }
    painter.setOpacity(scene.outgoing ? scene.fadeIn : 1.0);
    painter.drawImage(QPoint(margin, margin), shownPicture);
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
    result.image = compose(scene, pixels, k, drop);
    if (!fading)
        kept(m_compositions, key, result.image);
    return result;
}

void FigureLayer::keepFirstOnDisk(const FigureDiskCache &disk) {
    m_disk = disk;
}

// The art and what its pieces are made by, the same from one run to the next, so that a piece
// kept by a program that drew its shadows otherwise is not taken for one of this program's.
QString FigureLayer::stableKey(const ArtFrame &art) {
    const QImage &image = art.image;
    return QStringList{
        art.identity,
        QString::number(qHashBits(image.constBits(), size_t(image.sizeInBytes())), 16),
        QString::number(image.width()), QString::number(image.height()),
        QString::number(workingSigma)}
        .join(u'|');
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
