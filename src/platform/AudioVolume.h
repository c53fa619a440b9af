#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

// The output volume of the default sink, through pactl (PulseAudio and PipeWire both answer).
namespace AudioVolume {

// In percent; nothing when no sound server answers.
QCoro::Task<std::optional<int>> outputVolume();
QCoro::Task<bool> setOutputVolume(int percent);

// The first channel's percentage in what `pactl get-sink-volume` prints.
std::optional<int> parseVolume(const QString &pactlOutput);

} // namespace AudioVolume
