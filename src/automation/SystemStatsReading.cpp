/*
 * Gathers system figures in two stages: a synchronous read of total memory and free disk space,
 * then a coroutine that carries those over and adds the rest. Raw readings pass through small
 * functions that swap a missing or implausible value for a fallback. Volume and appearance are
 * awaited one after the other.
 */
#include "automation/SystemStatsReading.h"

#include "automation/MacControl.h"
#include "automation/SystemActions.h"
#include "platform/MemoryInfo.h"
#include "platform/PowerSupply.h"

#include <QDir>
#include <QStorageInfo>

namespace {

constexpr double fallbackTotalGB = 16.0;
constexpr double fallbackDiskFreeGB = 100.0;
constexpr double fallbackUsedShare = 0.58;
constexpr int fallbackVolume = 65;

std::optional<QString> outputOf(const DesktopOutcome &outcome) {
    return outcome.ok() ? outcome.output : std::nullopt;
}

} // namespace

namespace SystemStatsReading {

Immediate readImmediate() {
    const auto memory = MemoryInfo::read();
    const QStorageInfo home(QDir::homePath());
    return {
        memory ? double(memory->totalBytes) / bytesPerGB : fallbackTotalGB,
        home.isValid() ? double(home.bytesAvailable()) / bytesPerGB : fallbackDiskFreeGB,
    };
}

// With 16 GB installed, a reading of 0.8 or 17 gives 0.58 * 16 = 9.28, while exactly 16 is kept.
double plausibleUsedGB(std::optional<double> usedGB, double totalGB) {
    if (usedGB && *usedGB > 1.0 && *usedGB <= totalGB)
        return *usedGB;
    return fallbackUsedShare * totalGB;
}

int volumeFromOutput(const std::optional<QString> &output) {
    bool ok = false;
    // The whole trimmed text must be a number for ok to be set: "40" and a line feed give 40,
    // "40%" gives the fallback.
    const int volume = output ? output->trimmed().toInt(&ok) : 0;
    return ok ? volume : fallbackVolume;
}

bool darkFromOutput(const std::optional<QString> &output) {
    return !output || output->toLower() == QLatin1String("true");
}

QCoro::Task<MacSystemStats> read(Immediate immediate) {
    MacSystemStats stats;
    const BatteryReading battery = PowerSupply::read();
    stats.batteryPercent = battery.percent;
    stats.isCharging = battery.charging;
    stats.volumePercent =
        volumeFromOutput(outputOf(co_await MacControl::run(SystemActions::outputVolume())));
    stats.isDarkMode =
        darkFromOutput(outputOf(co_await MacControl::run(SystemActions::darkMode())));

    // Stays empty when memory or its used figure cannot be read, which plausibleUsedGB turns into
    // the fallback.
    std::optional<double> usedGB;
    if (const auto memory = MemoryInfo::read(); memory && memory->usedBytes)
        usedGB = double(*memory->usedBytes) / bytesPerGB;
    stats.memoryTotalGB = immediate.memoryTotalGB;
    stats.memoryUsedGB = plausibleUsedGB(usedGB, immediate.memoryTotalGB);
    stats.diskFreeGB = immediate.diskFreeGB;
    co_return stats;
}

} // namespace SystemStatsReading
