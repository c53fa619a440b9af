#pragma once

#include <QString>

// The battery's charge and whether the machine runs on mains power or is charging.
struct BatteryReading {
    int percent = 100;
    bool charging = true;

    bool operator==(const BatteryReading &) const = default;
};

// Reads the kernel's power-supply folder (/sys/class/power_supply). A machine without a
// battery, or one the kernel does not describe, reads as full and on mains power.
namespace PowerSupply {

BatteryReading read(const QString &root = QStringLiteral("/sys/class/power_supply"));

} // namespace PowerSupply
