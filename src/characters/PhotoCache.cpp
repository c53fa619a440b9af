/*
 * Keeps decoded pictures by path and answers from memory while the last look at the file is
 * recent. After that, or when a larger picture is wanted, the file's time and size decide whether
 * the kept picture still serves. Each look replaces the path's entry, and the recency list then
 * decides which picture is dropped.
 */
#include "characters/PhotoCache.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>

namespace {

bool turnsSideways(QImageIOHandler::Transformations transformation) {
    // The 270 degree turn contains this bit as well, so both quarter turns match.
    return transformation.testFlag(QImageIOHandler::TransformationRotate90);
}

bool covers(QSize image, QSize cover) {
    return image.width() >= cover.width() && image.height() >= cover.height();
}

} // namespace

PhotoCache &PhotoCache::shared() {
    static PhotoCache cache;
    return cache;
}

PhotoCache::PhotoCache(Clock clock)
    : m_clock(std::move(clock)) {
    if (!m_clock) {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        m_clock = [timer] { return timer->elapsed(); };
    }
}

QImage PhotoCache::image(const QString &path, QSize cover) {
    if (path.isEmpty())
        return {};
    const qint64 now = m_clock();
    const auto found = m_entries.find(path);
    const bool fresh = found != m_entries.end() && now - found->checkedAt < recheckMs;
    // A null picture counts too, so a missing file is not looked for again within recheckMs.
    if (fresh && (found->image.isNull() || covers(found->image.size(), cover))) {
        if (!found->image.isNull())
            keepRecent(path);
        return found->image;
    }

    const QFileInfo info(path);
    Entry entry{now, info.lastModified(), info.exists() ? info.size() : -1, {}};
    // A failed decode never counts as the same, so it is tried again once recheckMs has passed.
    const bool same = found != m_entries.end() && found->modified == entry.modified &&
                      found->bytes == entry.bytes && !found->image.isNull();
    if (same && covers(found->image.size(), cover))
        entry.image = found->image;
    else if (entry.bytes >= 0)
        entry.image = decode(path, cover);
    m_entries.insert(path, entry);
    if (entry.image.isNull())
        m_recent.removeAll(path);
    else
        keepRecent(path);
    return entry.image;
}

void PhotoCache::keepRecent(const QString &path) {
    m_recent.removeAll(path);
    m_recent.append(path);
    while (m_recent.size() > keptPictures)
        m_entries.remove(m_recent.takeFirst());
}

QImage PhotoCache::decode(const QString &path, QSize cover) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (stored.isValid() && !cover.isEmpty()) {
        const bool sideways = turnsSideways(reader.transformation());
        const QSize upright = sideways ? stored.transposed() : stored;
        const QSize scaled = upright.scaled(cover, Qt::KeepAspectRatioByExpanding);
        // The reader scales before it turns, so the size is transposed back. A 4000 x 3000 photo
        // covering 1000 x 1000 is read at 1333 x 1000; a smaller one is not enlarged.
        if (scaled.width() < upright.width())
            reader.setScaledSize(sideways ? scaled.transposed() : scaled);
    }
    return reader.read();
}
