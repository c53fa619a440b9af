/*
 * Renders the two reminder verbs as AppleScript bodies and gives nothing for other verbs. A new
 * reminder is built from the action's arguments, with date lines in front when it has a due time;
 * the list of what is due is a constant text that finds the current day when it runs.
 */
#include "automation/applescript/ReminderScripts.h"

#include "automation/ReminderActions.h"
#include "automation/applescript/AppleScriptText.h"

#include <QDateTime>

namespace {

QString listReference(const QString &list) {
    if (list.isEmpty())
        return QStringLiteral("default list");
    return QStringLiteral("list \"") + AppleScriptText::escape(list) + u'"';
}

QString addBody(const QVariantMap &args) {
    QString properties = QStringLiteral("name:\"") +
                         AppleScriptText::escape(args.value(QStringLiteral("title")).toString()) +
                         u'"';
    QString dateLines;
    // The presence of the key decides, not its value. The date lines must precede the command,
    // because its properties refer to the variable d that they set.
    if (args.contains(QStringLiteral("due"))) {
        dateLines = AppleScriptText::dateLines(args.value(QStringLiteral("due")).toDateTime(),
                                               QStringLiteral("d")) +
                    u'\n';
        properties += QStringLiteral(", due date:d");
    }
    return dateLines + QStringLiteral("set r to make new reminder at end of ") +
           listReference(args.value(QStringLiteral("list")).toString()) +
           QStringLiteral(" with properties {") + properties +
           QStringLiteral("}\n"
                          "return name of r");
}

// 86399 is 23:59:59, the last second of today. There is no lower bound, so unfinished reminders
// from earlier days are listed too.
const QString listTodayRemindersBody = QStringLiteral(
    "set e to (current date)\n"
    "set time of e to 86399\n"
    "set out to \"\"\n"
    "repeat with x in (reminders whose completed is false and due date ≤ e)\n"
    "set out to out & (name of x) & \" (due \" & ((due date of x) as text) & \")\" & linefeed\n"
    "end repeat\n"
    "if out is \"\" then return \"Nothing due today.\"\n"
    "return out");

} // namespace

namespace ReminderScripts {

std::optional<QString> render(const DesktopAction &action) {
    if (action.verb == ReminderActions::addVerb)
        return addBody(action.args);
    if (action.verb == ReminderActions::listTodayVerb)
        return listTodayRemindersBody;
    return std::nullopt;
}

} // namespace ReminderScripts
