#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QTimer>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <functional>

class ReminderCenter;
Q_MOC_INCLUDE("automation/ReminderCenter.h")

// The full window's reminder chips: one per pending timer or reminder, in scheduling order,
// each with its countdown, refreshed once a second while the chips are shown and any is
// pending.
class ReminderChipsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // The reminders shown; the view hands them in once, at creation.
    Q_PROPERTY(ReminderCenter *reminders READ reminders WRITE setReminders NOTIFY remindersChanged
                   REQUIRED)
    // Whether the view shows the chips; the countdown stands still while it does not.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, TitleRole, SymbolRole, CountdownRole };
    using Clock = std::function<QDateTime()>;

    explicit ReminderChipsModel(QObject *parent = nullptr);
    explicit ReminderChipsModel(ReminderCenter &reminders, QObject *parent = nullptr);

    // Whole seconds from `now` to `fireDate`, cut toward zero; 0 once past, and at most the
    // largest int however far ahead.
    static int remainingSeconds(const QDateTime &fireDate, const QDateTime &now);
    // "Timer · 01:29", "Tea · 1h 02:05".
    static QString countdownText(const QString &title, int seconds);
    // "timer" for the exact title "Timer", else "bell.fill".
    static QString symbolFor(const QString &title);

    ReminderCenter *reminders() const { return m_reminders; }
    // Takes the first centre given and keeps it; a second one is refused with a warning.
    void setReminders(ReminderCenter *reminders);
    void setClock(Clock clock);
    bool active() const { return m_active; }
    void setActive(bool active);
    // Brings every countdown to the clock's time; the timer calls it once a second.
    void refresh();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Cancels the reminder of that row, and no other.
    Q_INVOKABLE void cancel(int row);

Q_SIGNALS:
    void remindersChanged();
    void activeChanged();

private:
    struct Chip {
        QUuid id;
        QString title;
        QDateTime fireDate;
        QString countdown;
    };

    void followItems();
    Chip chipFor(const QUuid &id, const QString &title, const QDateTime &fireDate) const;
    void updateTimer();

    ReminderCenter *m_reminders = nullptr;
    Clock m_clock;
    QList<Chip> m_chips;
    QTimer m_tick;
    bool m_active = true;
};
