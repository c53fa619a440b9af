#pragma once

#include "automation/DesktopAction.h"

#include <optional>

// The system's own settings: output volume and the light or dark appearance. Outputs follow
// the AppleScript answers: a volume as its decimal number, the appearance as "true" (dark) or
// "false" (light), nothing after a change, except switchDarkMode, which answers with the
// appearance it left.
namespace SystemActions {

inline const QString systemEvents = QStringLiteral("System Events");

inline const QString outputVolumeVerb = QStringLiteral("system.outputVolume");
inline const QString setOutputVolumeVerb = QStringLiteral("system.setOutputVolume");
inline const QString darkModeVerb = QStringLiteral("system.darkMode");
inline const QString setDarkModeVerb = QStringLiteral("system.setDarkMode");
inline const QString switchDarkModeVerb = QStringLiteral("system.switchDarkMode");

DesktopAction outputVolume();
// `percent` is sent as given; callers clamp it.
DesktopAction setOutputVolume(int percent);
DesktopAction darkMode();
DesktopAction setDarkMode(bool dark);
// A body for System Events: sets the appearance, or flips it when `dark` is absent, and
// answers with the resulting one.
DesktopAction switchDarkMode(std::optional<bool> dark);

} // namespace SystemActions
