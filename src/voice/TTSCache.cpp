/*
 * Keeps voice clips as files named by a hash of voice and text, so the same pair leads back to the
 * same file without an index. load() renews a file's modification time and prune() deletes the
 * oldest by that time, which together make a least-recently-used cache.
 */
#include "voice/TTSCache.h"

#include "platform/AppPaths.h"
#include "platform/StoreFile.h"
#include "platform/WavFormat.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace TTSCache {

QString dir() {
    const QString path = AppPaths::dataDir() + QStringLiteral("/tts");
    StoreFile::makePrivateFolder(path);
    return path;
}

QString url(const QString &text, const QString &voice) {
    // "Hi " and "hi" share a clip, while the voice keeps its case. Changing this key orphans the
    // clips already stored.
    const QByteArray key = (voice + QLatin1Char('|') + text.toLower().trimmed()).toUtf8();
    quint64 hash = 0xcbf29ce484222325ULL;
    for (const char byte : key) {
        // The cast stops bytes above 127 from being sign-extended into the upper bits of the hash.
        hash ^= quint8(byte);
        hash *= 0x100000001b3ULL;
    }
    return dir() + QLatin1Char('/') + QString::number(hash, 16) + QStringLiteral(".wav");
}

std::optional<QByteArray> load(const QString &text, const QString &voice) {
    QFile file(url(text, voice));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.size() <= 44 || !WavFormat::isWave(bytes)) {
        file.remove();
        return std::nullopt;
    }
    // The modification date is the time of last use, which pruning goes by.
    file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    return bytes;
}

bool store(const QString &text, const QString &voice, const QByteArray &wav) {
    if (!WavFormat::isWave(wav))
        return false;
    return StoreFile::writeAtomically(url(text, voice), wav);
}

void prune(int limit) {
    QFileInfoList entries = QDir(dir()).entryInfoList({QStringLiteral("*.wav")}, QDir::Files);
    if (entries.size() <= limit)
        return;
    std::sort(entries.begin(), entries.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.lastModified() < b.lastModified();
    });
    // With 12 files and a limit of 10, entries 0 and 1 go. A negative limit counts as zero and
    // empties the cache.
    for (qsizetype i = 0; i < entries.size() - std::max(limit, 0); ++i)
        QFile::remove(entries.at(i).filePath());
}

} // namespace TTSCache
