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

DesktopAction switchDarkMode(std::optional<bool> dark) {
    QVariantMap args;
    if (dark)
        args.insert(QStringLiteral("dark"), *dark);
    return {systemEvents, switchDarkModeVerb, args};
}

} // namespace SystemActions
