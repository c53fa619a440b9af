/*
 * Loads two lists of numbered frames on demand and answers requests for a single one. Each list
 * goes through the same once-only loader, so asking for one leaves the other undecoded unless the
 * fallback needs it. After loading, a list does not change, which is why references to it can be
 * handed out.
 */
#include "characters/NaliaArt.h"

#include "characters/CharacterArt.h"

#include <QDir>
#include <QImageReader>
#include <algorithm>

namespace {

QList<QImage> loadFrames(const QStringList &folders, const QString &prefix) {
    QList<QImage> frames;
    // A number found in no folder leaves no gap: without frame 1, list index 1 holds frame 2.
    for (int n = 0; n <= 3; ++n) {
        const QString name = prefix + QString::number(n) + QStringLiteral(".png");
        for (const QString &folder : folders) {
            // A missing file and one that does not decode both give a null image, and the next
            // folder is tried.
            const QImage image = QImageReader(QDir(folder).filePath(name)).read();
            if (!image.isNull()) {
                frames.append(image);
                break;
            }
        }
    }
    return frames;
}

} // namespace

NaliaArt &NaliaArt::shared() {
    static NaliaArt art(CharacterArt::defaultFolders());
    return art;
}

NaliaArt::NaliaArt(const QStringList &folders)
    : m_folders(folders)
    , m_close{QStringLiteral("nalia_close_"), {}, {}}
    , m_wide{QStringLiteral("nalia_wide_"), {}, {}} {
}

const QList<QImage> &NaliaArt::frames(const LazyFrames &lazy) const {
    // Other threads wait here until the first has filled the list. An empty result is kept too and
    // not tried again.
    std::call_once(lazy.loaded, [&] { lazy.frames = loadFrames(m_folders, lazy.prefix); });
    return lazy.frames;
}

const QList<QImage> &NaliaArt::close() const {
    return frames(m_close);
}

const QList<QImage> &NaliaArt::wide() const {
    return frames(m_wide);
}

QImage NaliaArt::frame(int index, bool wide) const {
    const QList<QImage> &preferred = wide ? this->wide() : close();
    const QList<QImage> &list = preferred.isEmpty() ? (wide ? close() : this->wide()) : preferred;
    if (list.isEmpty())
        return {};
    // With four frames, index 7 gives the last and -1 the first.
    return list.at(std::clamp<qsizetype>(index, 0, list.size() - 1));
}
