/*
 * Builds calendar requests as plain data, a verb with its values under fixed keys; nothing is
 * carried out here, and whoever performs the action reads the same keys.
 */
#include "automation/CalendarActions.h"

namespace CalendarActions {

DesktopAction addEvent(const QString &title, const QDateTime &start, int minutes,
                       const QString &calendarName) {
    return {calendar,
            addEventVerb,
            {{QStringLiteral("title"), title},
             {QStringLiteral("start"), start},
             {QStringLiteral("minutes"), minutes},
             {QStringLiteral("calendar"), calendarName}}};
}

DesktopAction listToday() {
    return {calendar, listTodayVerb, {}};
}

} // namespace CalendarActions
