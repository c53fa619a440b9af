#pragma once

#include "automation/DesktopAction.h"

#include <QDateTime>

// The actions on the Calendar application, bodies for a block addressed to it. Outputs follow
// the AppleScript answers:
// - addEvent: "summary on start date as text in calendar name".
// - listToday: one line per event starting today, "summary at time [calendar]" and a line feed
//   each; "No events today." when there is none.
namespace CalendarActions {

inline const QString calendar = QStringLiteral("Calendar");

inline const QString addEventVerb = QStringLiteral("calendar.addEvent");
inline const QString listTodayVerb = QStringLiteral("calendar.listToday");

// An empty calendar name means the first calendar that can be written to. The minutes are
// sent as given; callers keep them sensible.
DesktopAction addEvent(const QString &title, const QDateTime &start, int minutes,
                       const QString &calendarName);
DesktopAction listToday();

} // namespace CalendarActions
