#pragma once

#include "automation/LinuxActionDomain.h"

// Reminders and Calendar on Linux: iCalendar files, one per item, in the vdir folders
// reminders/ (to-dos) and calendar/ (events) of the data folder, where calendar tools can
// read them too. Lists and calendars are the folders' collections; "today" lists are read
// back from the files, including files other tools wrote there.
class LinuxCalendarActions : public LinuxActionDomain {
public:
    // The collection used when no list, or no writable calendar, is named.
    static inline const QString defaultListName = QStringLiteral("Reminders");
    static inline const QString defaultCalendarName = QStringLiteral("Calendar");

    static QString remindersFolder();
    static QString calendarFolder();

    bool handles(const DesktopAction &action) const override;
    QCoro::Task<DesktopOutcome> perform(DesktopAction action) override;
};
