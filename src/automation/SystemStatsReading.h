#pragma once

#include "automation/MacSystemStats.h"

#include <QCoroTask>

// Reads the system figures, each from its own source with its own fallback, so one failed
// source never stops the others: the battery from the kernel's power-supply folder, memory
// from /proc/meminfo, the free disk space of the home folder's volume, and the output volume
// and appearance through the desktop-action gate.
namespace SystemStatsReading {

inline constexpr double bytesPerGB = 1073741824.0;

// The figures that are cheap to read at once: installed memory and free disk space.
struct Immediate {
    double memoryTotalGB;
    double diskFreeGB;
};
Immediate readImmediate();

// Everything, with `immediate` for the figures read at once.
QCoro::Task<MacSystemStats> read(Immediate immediate);

// Used memory kept only when it is plausible (over 1 GB and no more than installed);
// otherwise 0.58 of installed memory.
double plausibleUsedGB(std::optional<double> usedGB, double totalGB);

// The output volume as the gate reports it, 65 when it cannot be read (not clamped).
int volumeFromOutput(const std::optional<QString> &output);
// Dark unless the gate says "true" is false.
bool darkFromOutput(const std::optional<QString> &output);

} // namespace SystemStatsReading
