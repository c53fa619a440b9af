#include "automation/applescript/SystemEventsScripts.h"

#include "automation/SystemActions.h"

namespace {

QString switchDarkModeBody(const QVariantMap &args) {
    const QString dark = QStringLiteral("dark");
    const QString value = !args.contains(dark)        ? QStringLiteral("not dark mode")
                          : args.value(dark).toBool() ? QStringLiteral("true")
                                                      : QStringLiteral("false");
    return QStringLiteral("tell appearance preferences\n"
                          "set dark mode to ") +
           value +
           QStringLiteral("\n"
                          "return dark mode as text\n"
                          "end tell");
}

} // namespace

namespace SystemEventsScripts {

std::optional<QString> render(const DesktopAction &action) {
    using namespace SystemActions;
    if (action.verb == outputVolumeVerb)
        return QStringLiteral("output volume of (get volume settings)");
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
    if (action.verb == switchDarkModeVerb)
        return switchDarkModeBody(action.args);
    return std::nullopt;
}

} // namespace SystemEventsScripts
