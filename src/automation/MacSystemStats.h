#pragma once

#include <QMetaType>

// The last read system figures. The values below stand until the first reading lands.
// A gigabyte here is 2^30 bytes.
struct MacSystemStats {
    Q_GADGET
    Q_PROPERTY(int batteryPercent MEMBER batteryPercent)
    Q_PROPERTY(bool isCharging MEMBER isCharging)
    Q_PROPERTY(double memoryUsedGB MEMBER memoryUsedGB)
    Q_PROPERTY(double memoryTotalGB MEMBER memoryTotalGB)
    Q_PROPERTY(double diskFreeGB MEMBER diskFreeGB)
    Q_PROPERTY(int volumePercent MEMBER volumePercent)
    Q_PROPERTY(bool isDarkMode MEMBER isDarkMode)

public:
    int batteryPercent = 100;
    bool isCharging = true;
    double memoryUsedGB = 8.4;
    double memoryTotalGB = 16.0;
    double diskFreeGB = 120.0;
    int volumePercent = 65;
    bool isDarkMode = true;

    bool operator==(const MacSystemStats &) const = default;
};

Q_DECLARE_METATYPE(MacSystemStats)
