/*
 * Keeps each pending reminder as a list entry and a timer sharing one id. Scheduling adds both;
 * cancelling and expiry remove both through forget, then emit itemsChanged. On expiry the
 * notification, attention request and handler follow that removal.
 */
#include "automation/ReminderCenter.h"

#include "automation/DeadlineTimer.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcReminders, "nalia.reminders")

namespace {

constexpr double maxSeconds = 100.0 * 365 * 24 * 3600;

// Takes its arguments by value because the coroutine can outlive the call in fire, which does not
// wait for it.
QCoro::Task<> announce(DesktopNotifications notifications, NaliaReminder reminder) {
    const DesktopNotifications::Outcome outcome =
        co_await notifications.notify(QStringLiteral("Nalia"), reminder.notificationBody());
    if (!outcome.ok)
        qCWarning(lcReminders) << "No desktop notification for" << reminder.title << "-"
                               << outcome.error;
}

} // namespace

ReminderCenter::ReminderCenter(QObject *parent)
    : QObject(parent) {
}

ReminderCenter::~ReminderCenter() = default;

NaliaReminder ReminderCenter::schedule(const QString &title, double seconds) {
    // Clamped before the conversion so that a huge duration cannot overflow: the cap gives
    // 3,153,600,000,000 ms, well within qint64.
    const qint64 milliseconds = qint64(std::clamp(seconds, 0.0, maxSeconds) * 1000);
    const NaliaReminder reminder{QUuid::createUuid(), title,
                                 QDateTime::currentDateTimeUtc().addMSecs(milliseconds)};
    m_items.append(reminder);

    auto *timer = new DeadlineTimer(reminder.fireDate, std::chrono::minutes(1), this);
    connect(timer, &DeadlineTimer::expired, this, [this, reminder] { fire(reminder); });
    m_timers.insert(reminder.id, timer);
    timer->start();

    Q_EMIT itemsChanged();
    return reminder;
}

void ReminderCenter::cancel(const QUuid &id) {
    if (!m_timers.contains(id))
        return;
    forget(id);
    Q_EMIT itemsChanged();
}

void ReminderCenter::fire(const NaliaReminder &reminder) {
    forget(reminder.id);
    Q_EMIT itemsChanged();
    announce(m_notifications, reminder);
    DesktopNotifications::requestAttention();
    if (m_onFire)
        m_onFire(reminder);
}

void ReminderCenter::forget(const QUuid &id) {
    if (DeadlineTimer *timer = m_timers.take(id)) {
        timer->stop();
        // Deleted later because expiry arrives here from the timer's own signal, whose connection
        // still holds the reminder that fire is using.
        timer->deleteLater();
    }
    m_items.removeIf([&id](const NaliaReminder &item) { return item.id == id; });
}
