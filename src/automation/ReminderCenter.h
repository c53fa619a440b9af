#pragma once

#include "automation/NaliaReminder.h"
#include "platform/DesktopNotifications.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <functional>

class DeadlineTimer;

// The pending timers and reminders. Each fires once, at its moment, through a timer of our
// own; firing shows a desktop notification, asks for the user's attention and calls `onFire`.
class ReminderCenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The reminders belong to the controller")

public:
    using FireHandler = std::function<void(const NaliaReminder &)>;

    explicit ReminderCenter(QObject *parent = nullptr);
    ~ReminderCenter() override;

    // In the order they were scheduled.
    const QList<NaliaReminder> &items() const { return m_items; }

    // Called once for each reminder that fires (not for cancelled ones).
    void setOnFire(FireHandler handler) { m_onFire = std::move(handler); }

    // `seconds` is at least 1; durations past a century are cut to one.
    NaliaReminder schedule(const QString &title, double seconds);
    // An id that is not pending changes nothing.
    Q_INVOKABLE void cancel(const QUuid &id);

Q_SIGNALS:
    void itemsChanged();

private:
    void fire(const NaliaReminder &reminder);
    void forget(const QUuid &id);

    QList<NaliaReminder> m_items;
    // A reminder is in m_items exactly as long as its id has a timer here.
    QHash<QUuid, DeadlineTimer *> m_timers;
    FireHandler m_onFire;
    DesktopNotifications m_notifications;
};
