/*
 * Mirrors the items of a reminder centre as rows and keeps their countdown texts in step with a
 * clock. The centre's itemsChanged signal leads to followItems(), which adds and removes rows; a
 * one-second timer leads to refresh(), which rewrites texts only. Each chip holds its own id,
 * title and fire date, so a tick does not ask the centre. updateTimer() must follow any change to
 * the rows or to the active flag, as the timer depends on both.
 */
#include "fulllayout/ReminderChipsModel.h"

#include "automation/ReminderCenter.h"

#include <algorithm>
#include <limits>

ReminderChipsModel::ReminderChipsModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_clock(&QDateTime::currentDateTime) {
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, &ReminderChipsModel::refresh);
}

ReminderChipsModel::ReminderChipsModel(ReminderCenter &reminders, QObject *parent)
    : ReminderChipsModel(parent) {
    setReminders(&reminders);
}

// Null and the centre already held are ignored without a warning. The pointer is set before
// followItems(), which reads it, and that first call picks up items the centre had before the
// connection.
void ReminderChipsModel::setReminders(ReminderCenter *reminders) {
    if (reminders == m_reminders || !reminders)
        return;
    if (m_reminders) {
        qWarning("The reminder chips keep the reminders they were given first.");
        return;
    }
    m_reminders = reminders;
    connect(reminders, &ReminderCenter::itemsChanged, this, &ReminderChipsModel::followItems);
    followItems();
    Q_EMIT remindersChanged();
}

int ReminderChipsModel::remainingSeconds(const QDateTime &fireDate, const QDateTime &now) {
    // Division drops the fraction, so 1,999 ms is 1 second and 999 ms is already 0. The limits are
    // applied in 64 bits, before the cast to int.
    const qint64 seconds = now.msecsTo(fireDate) / 1000;
    return int(std::clamp<qint64>(seconds, 0, std::numeric_limits<int>::max()));
}

QString ReminderChipsModel::countdownText(const QString &title, int seconds) {
    // For 3,725 seconds: 1 hour, then 3725 % 3600 = 125 and 125 / 60 = 2 minutes, and 3725 % 60 =
    // 5 seconds, giving "1h 02:05". Below one hour the hour part is left out.
    const int hours = seconds / 3600;
    const QString hoursPart = hours > 0 ? QString::number(hours) + QStringLiteral("h ") : QString();
    return title + QStringLiteral(" · ") + hoursPart +
           QString::asprintf("%02d:%02d", seconds % 3600 / 60, seconds % 60);
}

QString ReminderChipsModel::symbolFor(const QString &title) {
    return title == QLatin1String("Timer") ? QStringLiteral("timer") : QStringLiteral("bell.fill");
}

void ReminderChipsModel::setClock(Clock clock) {
    m_clock = std::move(clock);
    refresh();
}

void ReminderChipsModel::setActive(bool active) {
    if (active == m_active)
        return;
    m_active = active;
    // The texts still show the time at which the chips were hidden, so they are caught up now and
    // not at the first tick a second later.
    if (active)
        refresh();
    updateTimer();
    Q_EMIT activeChanged();
}

ReminderChipsModel::Chip ReminderChipsModel::chipFor(const QUuid &id, const QString &title,
                                                     const QDateTime &fireDate) const {
    return {id, title, fireDate, countdownText(title, remainingSeconds(fireDate, m_clock()))};
}

void ReminderChipsModel::refresh() {
    for (qsizetype row = 0; row < m_chips.size(); ++row) {
        Chip &chip = m_chips[row];
        const Chip now = chipFor(chip.id, chip.title, chip.fireDate);
        // An unchanged text emits nothing, so a chip resting at 00:00 causes no view updates.
        if (now.countdown == chip.countdown)
            continue;
        chip.countdown = now.countdown;
        const QModelIndex at = index(int(row));
        Q_EMIT dataChanged(at, at, {CountdownRole});
    }
}

// Reminders only leave (fired or cancelled) or join at the end, so the rows follow the centre
// by removing the ones gone and appending the new ones.
void ReminderChipsModel::followItems() {
    const QList<NaliaReminder> &items = m_reminders->items();
    // Runs from the last row to the first, so a removal does not shift the rows still to be
    // checked.
    for (qsizetype row = m_chips.size() - 1; row >= 0; --row) {
        const QUuid id = m_chips.at(row).id;
        const bool pending = std::any_of(items.cbegin(), items.cend(),
                                         [&](const NaliaReminder &item) { return item.id == id; });
        if (pending)
            continue;
        beginRemoveRows({}, int(row), int(row));
        m_chips.removeAt(row);
        endRemoveRows();
    }
    for (const NaliaReminder &item : items) {
        // Matched by id alone; a chip already shown is kept as it is.
        const bool shown = std::any_of(m_chips.cbegin(), m_chips.cend(),
                                       [&](const Chip &chip) { return chip.id == item.id; });
        if (shown)
            continue;
        // The new row's number is the size before the append, and the view must be told before the
        // list grows.
        beginInsertRows({}, int(m_chips.size()), int(m_chips.size()));
        m_chips.append(chipFor(item.id, item.title, item.fireDate));
        endInsertRows();
    }
    updateTimer();
}

// Starting a running timer begins its second afresh.
void ReminderChipsModel::updateTimer() {
    if (m_active && !m_chips.isEmpty())
        m_tick.start();
    else
        m_tick.stop();
}

// The list is flat: a valid parent is one of its rows, and those have no children.
int ReminderChipsModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_chips.size());
}

QVariant ReminderChipsModel::data(const QModelIndex &index, int role) const {
    // Turns away an index of another model or beyond the last row, so the at() below stays in
    // range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Chip &chip = m_chips.at(index.row());
    switch (role) {
    case IdRole:
        return chip.id;
    case TitleRole:
        return chip.title;
    case SymbolRole:
        return symbolFor(chip.title);
    case CountdownRole:
        return chip.countdown;
    default:
        return {};
    }
}

QHash<int, QByteArray> ReminderChipsModel::roleNames() const {
    return {{IdRole, "reminderID"},
            {TitleRole, "title"},
            {SymbolRole, "symbol"},
            {CountdownRole, "countdown"}};
}

// A row outside the list is ignored. The chip is not removed here; it goes when the centre reports
// its items changed.
void ReminderChipsModel::cancel(int row) {
    if (row >= 0 && row < m_chips.size())
        m_reminders->cancel(m_chips.at(row).id);
}
