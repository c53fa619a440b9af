#pragma once

#include "automation/DesktopAction.h"

#include <QDateTime>
#include <optional>

// The actions on the Reminders application, bodies for a block addressed to it. Outputs follow
// the AppleScript answers:
// - add: the new reminder's name.
// - listToday: one line per open reminder due by the end of today (overdue ones included),
//   "name (due date as text)" and a line feed each; "Nothing due today." when there is none.
namespace ReminderActions {

inline const QString reminders = QStringLiteral("Reminders");

inline const QString addVerb = QStringLiteral("reminders.add");
inline const QString listTodayVerb = QStringLiteral("reminders.listToday");

// An empty list name means the default list.
DesktopAction add(const QString &title, const std::optional<QDateTime> &due, const QString &list);
DesktopAction listToday();

} // namespace ReminderActions
