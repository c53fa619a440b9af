/*
 * Carries out the reminder and calendar verbs on two folders below the data directory, without
 * involving another application. perform picks a function by verb. The adding ones settle on a
 * collection, build an item and store it; the listing ones filter the store's entries, sort them
 * by time and format one line each. Each action opens its own VdirStore, so nothing is remembered
 * here between two actions.
 */
#include "automation/LinuxCalendarActions.h"

#include "automation/CalendarActions.h"
#include "automation/DateTexts.h"
#include "automation/ReminderActions.h"
#include "platform/AppPaths.h"
#include "platform/VdirStore.h"

#include <QDir>
#include <QUuid>
#include <algorithm>

namespace {

using Entry = VdirStore::Entry;

// Serves both failures of an add, no collection and an item that was not stored; the folder named
// is the store's root.
DesktopOutcome notWritten(const QString &folder) {
    return DesktopOutcome::error(DesktopOutcome::failed,
                                 QStringLiteral("Could not write to the folder ") + folder + u'.');
}

CalendarItem newItem(CalendarItem::Kind kind, const QString &summary) {
    CalendarItem item;
    item.kind = kind;
    // A fresh id for each item keeps two additions with the same title apart.
    item.uid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    item.summary = summary;
    item.stamp = QDateTime::currentDateTimeUtc();
    return item;
}

// The entries the predicate keeps, in the order of the moment it reads from each.
template <typename Keep, typename When>
QList<Entry> chosen(const VdirStore &store, Keep keep, When when) {
    QList<Entry> kept;
    for (Entry &entry : store.entries()) {
        // The entry is moved out of the list, so it must not be read again in this loop.
        if (keep(entry.item))
            kept.append(std::move(entry));
    }
    // The sort sees kept entries only, so the reader of the moment may dereference an optional
    // that the predicate has checked. Being stable, it leaves entries of the same moment in the
    // store's order.
    std::stable_sort(kept.begin(), kept.end(),
                     [&](const Entry &a, const Entry &b) { return when(a.item) < when(b.item); });
    return kept;
}

QString listed(const QStringList &lines, const QString &none) {
    // The lines bring their own line feeds, so they are joined with nothing in between.
    return lines.isEmpty() ? none : lines.join(QString());
}

DesktopOutcome addReminder(const QVariantMap &args) {
    const VdirStore store(LinuxCalendarActions::remindersFolder());
    const QString list = args.value(QStringLiteral("list")).toString();
    const auto collection =
        store.ensureCollection(list.isEmpty() ? LinuxCalendarActions::defaultListName : list);
    CalendarItem item =
        newItem(CalendarItem::Kind::Todo, args.value(QStringLiteral("title")).toString());
    // Without this argument the reminder has no due date, and remindersDueToday will not list it.
    if (args.contains(QStringLiteral("due")))
        item.due = args.value(QStringLiteral("due")).toDateTime();
    // The collection is tested first, because it is dereferenced for the add.
    if (!collection || !store.add(*collection, item))
        return notWritten(store.root());
    return DesktopOutcome::success(item.summary);
}

DesktopOutcome remindersDueToday() {
    // There is an upper bound only, so overdue reminders are listed too: on 4 March one due on 2
    // March appears, one due on 5 March at 00:00 does not.
    const QDateTime endOfToday(QDate::currentDate(), QTime(23, 59, 59));
    const auto due = chosen(
        VdirStore(LinuxCalendarActions::remindersFolder()),
        [&](const CalendarItem &item) {
            return item.kind == CalendarItem::Kind::Todo && !item.done && item.due &&
                   *item.due <= endOfToday;
        },
        [](const CalendarItem &item) { return *item.due; });
    QStringList lines;
    for (const Entry &entry : due)
        lines += entry.item.summary + QStringLiteral(" (due ") +
                 DateTexts::scriptDateText(*entry.item.due) + QStringLiteral(")\n");
    return DesktopOutcome::success(listed(lines, QStringLiteral("Nothing due today.")));
}

DesktopOutcome addEvent(const QVariantMap &args) {
    const VdirStore store(LinuxCalendarActions::calendarFolder());
    const QString name = args.value(QStringLiteral("calendar")).toString();
    // An empty name leaves the choice to the store, with the default name to go by; a given name
    // goes to ensureCollection.
    const auto collection = name.isEmpty()
                                ? store.firstWritable(LinuxCalendarActions::defaultCalendarName)
                                : store.ensureCollection(name);
    CalendarItem item =
        newItem(CalendarItem::Kind::Event, args.value(QStringLiteral("title")).toString());
    const QDateTime start = args.value(QStringLiteral("start")).toDateTime();
    item.start = start;
    // Minutes become seconds: 90 gives 5400, so an event starting at 10:30 ends at 12:00.
    item.end = start.addSecs(args.value(QStringLiteral("minutes")).toLongLong() * 60);
    if (!collection || !store.add(*collection, item))
        return notWritten(store.root());
    // Names the collection the event went into, since the requested name may have been empty.
    return DesktopOutcome::success(item.summary + QStringLiteral(" on ") +
                                   DateTexts::scriptDateText(start) + QStringLiteral(" in ") +
                                   collection->name);
}

DesktopOutcome eventsToday() {
    const QDateTime startOfToday = QDate::currentDate().startOfDay();
    // Counted from the date and not as 24 hours later, because a day with a clock change can last
    // 23 or 25. The start of tomorrow itself is excluded, so an event at midnight belongs to one
    // day only.
    const QDateTime startOfTomorrow = QDate::currentDate().addDays(1).startOfDay();
    const auto today = chosen(
        VdirStore(LinuxCalendarActions::calendarFolder()),
        [&](const CalendarItem &item) {
            // Only the start counts: an event that began yesterday and runs into today is left
            // out.
            return item.kind == CalendarItem::Kind::Event && !item.cancelled && item.start &&
                   *item.start >= startOfToday && *item.start < startOfTomorrow;
        },
        [](const CalendarItem &item) { return *item.start; });
    QStringList lines;
    for (const Entry &entry : today)
        lines += entry.item.summary + QStringLiteral(" at ") +
                 DateTexts::scriptTimeText(*entry.item.start) + QStringLiteral(" [") +
                 entry.collection + QStringLiteral("]\n");
    return DesktopOutcome::success(listed(lines, QStringLiteral("No events today.")));
}

} // namespace

// Reminders and events live in separate folders, so listing one kind does not read through the
// other.
QString LinuxCalendarActions::remindersFolder() {
    return QDir(AppPaths::dataDir()).filePath(QStringLiteral("reminders"));
}

QString LinuxCalendarActions::calendarFolder() {
    return QDir(AppPaths::dataDir()).filePath(QStringLiteral("calendar"));
}

// Has to name the same verbs as perform; one added only here would end in the unsupported answer.
bool LinuxCalendarActions::handles(const DesktopAction &action) const {
    return action.verb == ReminderActions::addVerb ||
           action.verb == ReminderActions::listTodayVerb ||
           action.verb == CalendarActions::addEventVerb ||
           action.verb == CalendarActions::listTodayVerb;
}

// Owns its copy of the action and runs to the end without suspending, so the file work is done in
// the calling thread.
QCoro::Task<DesktopOutcome> LinuxCalendarActions::perform(DesktopAction action) {
    if (action.verb == ReminderActions::addVerb)
        co_return addReminder(action.args);
    if (action.verb == ReminderActions::listTodayVerb)
        co_return remindersDueToday();
    if (action.verb == CalendarActions::addEventVerb)
        co_return addEvent(action.args);
    if (action.verb == CalendarActions::listTodayVerb)
        co_return eventsToday();
    // Reached for a verb that handles turns down.
    co_return unsupportedOutcome(action);
}
