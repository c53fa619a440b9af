/*
 * Turns meminfo text into total and used bytes: read() loads the file and hands it to parse(),
 * which picks out two lines by key. Without a total there is no reading at all; without the
 * available figure only the used bytes stay unset.
 */
#include "platform/MemoryInfo.h"

#include <QFile>
#include <QList>

namespace {

// A line reads "MemTotal:       16318480 kB".
std::optional<qint64> kibibytesOf(const QByteArray &line, const QByteArray &key) {
    // The colon belongs to the match, so a longer key that merely starts with this one is not
    // taken.
    if (!line.startsWith(QByteArray(key + ':')))
        return std::nullopt;
    // simplified() drops the padding, leaving "16318480" and "kB"; 16318480 * 1024 gives
    // 16710123520 bytes.
    const QList<QByteArray> parts = line.mid(key.size() + 1).simplified().split(' ');
    bool ok = false;
    const qint64 value = parts.value(0).toLongLong(&ok);
    return ok ? std::optional<qint64>(value * 1024) : std::nullopt;
}

} // namespace

namespace MemoryInfo {

std::optional<MemoryReading> parse(const QByteArray &meminfo) {
    std::optional<qint64> total;
    std::optional<qint64> available;
    for (const QByteArray &line : meminfo.split('\n')) {
        if (auto value = kibibytesOf(line, "MemTotal"))
            total = value;
        else if (auto value = kibibytesOf(line, "MemAvailable"))
            available = value;
    }
    if (!total)
        return std::nullopt;
    MemoryReading reading{*total, std::nullopt};
    if (available)
        reading.usedBytes = *total - *available;
    return reading;
}

std::optional<MemoryReading> read(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(file.readAll());
}

} // namespace MemoryInfo
