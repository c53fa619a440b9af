/*
 * Scans the supply folders once, noting whether a mains supply is online and keeping the first
 * battery by name, then turns that battery's files into a reading.
 */
#include "platform/PowerSupply.h"

#include <QDir>
#include <QFile>
#include <optional>

namespace {

QString readValue(const QDir &supply, const char *name) {
    QFile file(supply.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The kernel ends these values with a newline, which would break the comparisons below.
    return QString::fromUtf8(file.readAll()).trimmed();
}

} // namespace

namespace PowerSupply {

BatteryReading read(const QString &root) {
    const QDir folder(root);
    std::optional<QDir> battery;
    bool onMains = false;
    for (const QString &name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir supply(folder.filePath(name));
        const QString type = readValue(supply, "type");
        if (type == QLatin1String("Mains") && readValue(supply, "online") == QLatin1String("1"))
            onMains = true;
        else if (type == QLatin1String("Battery") && !battery)
            battery = supply;
    }
    // The defaults answer here: 100 percent and charging.
    if (!battery)
        return {};

    BatteryReading reading;
    bool ok = false;
    const int capacity = readValue(*battery, "capacity").toInt(&ok);
    // A missing or non-numeric capacity counts as full.
    reading.percent = ok ? capacity : 100;
    const QString status = readValue(*battery, "status");
    // Mains power is enough: a battery reported as "Discharging" still reads as charging while a
    // mains supply is online.
    reading.charging =
        onMains || status == QLatin1String("Charging") || status == QLatin1String("Full");
    return reading;
}

} // namespace PowerSupply
