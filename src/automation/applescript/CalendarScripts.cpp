/*
 * Renders the two calendar verbs as AppleScript bodies and gives nothing for other verbs, so that
 * the host can ask its next renderer. Adding an event builds the text from the action's arguments,
 * while today's list is a constant text, because the script works out the day when it runs.
 */
#include "automation/applescript/CalendarScripts.h"

#include "automation/CalendarActions.h"
#include "automation/applescript/AppleScriptText.h"

#include <QDateTime>

namespace {

QString calendarReference(const QString &name) {
    // With no name given, the script picks a calendar that accepts new events, passing over
    // read-only ones.
    if (name.isEmpty())
        return QStringLiteral("first calendar whose writable is true");
    return QStringLiteral("calendar \"") + AppleScriptText::escape(name) + u'"';
}

QString addEventBody(const QVariantMap &args) {
    // AppleScript adds a plain number to a date as seconds, so 45 minutes become 2700. A missing
    // value gives 0, and the event then ends when it starts.
    const qint64 seconds = args.value(QStringLiteral("minutes")).toLongLong() * 60;
    return AppleScriptText::dateLines(args.value(QStringLiteral("start")).toDateTime(),
                                      QStringLiteral("d")) +
           QStringLiteral("\nset c to ") +
           calendarReference(args.value(QStringLiteral("calendar")).toString()) +
           QStringLiteral("\nset ev to make new event at end of events of c with properties "
                          "{summary:\"") +
           AppleScriptText::escape(args.value(QStringLiteral("title")).toString()) +
           QStringLiteral("\", start date:d, end date:(d + ") + QString::number(seconds) +
           QStringLiteral(")}\n"
                          "return (summary of ev) & \" on \" & ((start date of ev) as text) & "
                          "\" in \" & (name of c)");
}

// The day runs from midnight up to, but not including, the next one, so an event starting at 00:00
// tomorrow is left out. The try stands inside the calendar loop: a calendar that raises an error
// does not stop the others from being listed.
const QString listTodayBody = QStringLiteral(
    "set s0 to (current date)\n"
    "set time of s0 to 0\n"
    "set s1 to s0 + 86400\n"
    "set out to \"\"\n"
    "repeat with c in calendars\n"
    "try\n"
    "repeat with ev in (events of c whose start date ≥ s0 and start date < s1)\n"
    "set out to out & (summary of ev) & \" at \" & (time string of (start date of ev)) & \" [\" & "
    "(name of c) & \"]\" & linefeed\n"
    "end repeat\n"
    "end try\n"
    "end repeat\n"
    "if out is \"\" then return \"No events today.\"\n"
    "return out");

} // namespace

namespace CalendarScripts {

std::optional<QString> render(const DesktopAction &action) {
    if (action.verb == CalendarActions::addEventVerb)
        return addEventBody(action.args);
    if (action.verb == CalendarActions::listTodayVerb)
        return listTodayBody;
    return std::nullopt;
}

} // namespace CalendarScripts
