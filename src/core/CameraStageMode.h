#pragma once

#include <QList>
#include <QString>
#include <optional>

// The framing of the character stage; the raw value is its label. Never stored.
enum class CameraStageMode { closeup, wideStage };

// "Portrait Close-Up", "Wide Glamour Stage".
QString rawValue(CameraStageMode mode);
std::optional<CameraStageMode> cameraStageModeFromRaw(const QString &raw);
const QList<CameraStageMode> &allCameraStageModes();
