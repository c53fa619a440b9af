#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <functional>

// The decoded pictures of the photo backdrop, shared by every stage that shows one.
//
// A picture is decoded upright (its EXIF orientation applied) and no larger than it takes to
// cover the stage, and is known by its path, modification time and file size, so a photo saved
// over the old one is decoded again. The file is looked at again at most every two seconds,
// whether it was there or not; at most two pictures are kept.
class PhotoCache {
public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;

    static PhotoCache &shared();

    explicit PhotoCache(Clock clock = {});

    // The picture at `path`, covering at least `cover` (device pixels) where the file is that
    // large; null when the path is empty or the file is missing or not a picture.
    QImage image(const QString &path, QSize cover);

    static constexpr qint64 recheckMs = 2000;
    static constexpr int keptPictures = 2;

private:
    struct Entry {
        qint64 checkedAt = 0;
        QDateTime modified;
        qint64 bytes = -1;
        QImage image;
    };

    void keepRecent(const QString &path);
    static QImage decode(const QString &path, QSize cover);

    Clock m_clock;
    QHash<QString, Entry> m_entries;
    QList<QString> m_recent; // paths with a picture, most recent last
};
