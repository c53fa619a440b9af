#pragma once

#include "automation/DesktopAction.h"

// The system's own settings: output volume and the light or dark appearance. Outputs follow
// the AppleScript answers: a volume as its decimal number, the appearance as "true" (dark) or
// "false" (light), nothing after a change.
namespace SystemActions {

inline const QString systemEvents = QStringLiteral("System Events");

inline const QString outputVolumeVerb = QStringLiteral("system.outputVolume");
inline const QString setOutputVolumeVerb = QStringLiteral("system.setOutputVolume");
inline const QString darkModeVerb = QStringLiteral("system.darkMode");
inline const QString setDarkModeVerb = QStringLiteral("system.setDarkMode");

DesktopAction outputVolume();
// `percent` is sent as given; callers clamp it.
DesktopAction setOutputVolume(int percent);
DesktopAction darkMode();
DesktopAction setDarkMode(bool dark);

} // namespace SystemActions
