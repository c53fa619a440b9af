#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// One to-do (a reminder) or one event, as kept in an iCalendar file of its own. Times are
// moments: whatever zone they were read in, they compare and convert correctly.
struct CalendarItem {
    enum class Kind { Todo, Event };

    Kind kind = Kind::Event;
    QString uid;
    QString summary;
    QDateTime stamp;                // when the file was written
    std::optional<QDateTime> due;   // to-dos
    std::optional<QDateTime> start; // events
    std::optional<QDateTime> end;   // events
    bool done = false;              // a to-do completed or cancelled
    bool cancelled = false;         // called off (STATUS:CANCELLED), a to-do or an event

    bool operator==(const CalendarItem &) const = default;
};
