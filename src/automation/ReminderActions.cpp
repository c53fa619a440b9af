/*
 * Builds reminder requests as plain values of application, verb and named arguments; nothing runs
 * here.
 */
#include "automation/ReminderActions.h"

namespace ReminderActions {

DesktopAction add(const QString &title, const std::optional<QDateTime> &due, const QString &list) {
    QVariantMap args = {{QStringLiteral("title"), title}, {QStringLiteral("list"), list}};
    // Without a due date the key is absent, not empty.
    if (due)
        args.insert(QStringLiteral("due"), *due);
    return {reminders, addVerb, args};
}

DesktopAction listToday() {
    return {reminders, listTodayVerb, {}};
}

} // namespace ReminderActions
