/*
 * Builds requests for volume and appearance; the volume ones leave the first field empty, while
 * the appearance ones are addressed to System Events.
 */
#include "automation/SystemActions.h"

namespace SystemActions {

DesktopAction outputVolume() {
    return {{}, outputVolumeVerb, {}};
}

DesktopAction setOutputVolume(int percent) {
    return {{}, setOutputVolumeVerb, {{QStringLiteral("level"), percent}}};
}

DesktopAction darkMode() {
    return {systemEvents, darkModeVerb, {}};
}

DesktopAction setDarkMode(bool dark) {
    return {systemEvents, setDarkModeVerb, {{QStringLiteral("dark"), dark}}};
}

} // namespace SystemActions
