/*
 * Words the notification, taking the exact title "Timer" for a plain timer.
 */
#include "automation/NaliaReminder.h"

QString NaliaReminder::notificationBody() const {
    if (title == QLatin1String("Timer"))
        return QStringLiteral("Your timer is done!");
    return QStringLiteral("Reminder: ") + title;
}
