#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Installed and used memory in bytes, as the kernel reports them in /proc/meminfo.
struct MemoryReading {
    qint64 totalBytes = 0;
    std::optional<qint64> usedBytes; // total less what is available to new programs

    bool operator==(const MemoryReading &) const = default;
};

namespace MemoryInfo {

std::optional<MemoryReading> read(const QString &path = QStringLiteral("/proc/meminfo"));
std::optional<MemoryReading> parse(const QByteArray &meminfo);

} // namespace MemoryInfo
