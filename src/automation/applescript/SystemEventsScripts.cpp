/*
 * Turns a system action into a whole AppleScript, chosen by its verb. The two volume verbs use the
 * standard volume commands, and the two dark mode verbs share one System Events prefix.
 */
#include "automation/applescript/SystemEventsScripts.h"

#include "automation/SystemActions.h"

namespace SystemEventsScripts {

std::optional<QString> render(const DesktopAction &action) {
    using namespace SystemActions;
    if (action.verb == outputVolumeVerb)
        return QStringLiteral("output volume of (get volume settings)");
    // toInt() lets just a decimal integer into the script; an absent or non-numeric level becomes
    // 0.
    if (action.verb == setOutputVolumeVerb)
        return QStringLiteral("set volume output volume ") +
               QString::number(action.args.value(QStringLiteral("level")).toInt());
    const QString appearance =
        QStringLiteral("tell application \"System Events\" to tell appearance preferences to ");
    if (action.verb == darkModeVerb)
        return appearance + QStringLiteral("get dark mode");
    if (action.verb == setDarkModeVerb)
        return appearance + QStringLiteral("set dark mode to ") +
               (action.args.value(QStringLiteral("dark")).toBool() ? QStringLiteral("true")
                                                                   : QStringLiteral("false"));
    // Any other verb yields no script, which callers must tell apart from an empty one.
    return std::nullopt;
}

} // namespace SystemEventsScripts
