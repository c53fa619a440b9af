#include "characters/NaliaArt.h"

#include "characters/CharacterArt.h"

#include <QDir>
#include <QImageReader>
#include <algorithm>

namespace {

QList<QImage> loadFrames(const QStringList &folders, const QString &prefix) {
    QList<QImage> frames;
    for (int n = 0; n <= 3; ++n) {
        const QString name = prefix + QString::number(n) + QStringLiteral(".png");
        for (const QString &folder : folders) {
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
    : m_close(loadFrames(folders, QStringLiteral("nalia_close_")))
    , m_wide(loadFrames(folders, QStringLiteral("nalia_wide_"))) {
}

QImage NaliaArt::frame(int index, bool wide) const {
    const QList<QImage> &preferred = wide ? m_wide : m_close;
    const QList<QImage> &list = preferred.isEmpty() ? (wide ? m_close : m_wide) : preferred;
    if (list.isEmpty())
        return {};
    return list.at(std::clamp<qsizetype>(index, 0, list.size() - 1));
}
