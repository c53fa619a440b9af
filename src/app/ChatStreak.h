#pragma once

#include <QDate>
#include <QString>

// The daily chat streak: on how many calendar days in a row the user has sent a message. It
// lives in the user defaults as the last counted day and the count as of that day. Days are
// days of the local calendar, so a daylight-saving change never splits or merges one.
namespace ChatStreak {

struct Bump {
    int count;    // the streak after the message
    bool changed; // whether this message counted a new day

    bool operator==(const Bump &) const = default;
};

// The streak to show today: the stored count while the last counted day is today or
// yesterday, else 0. Writes nothing.
int current(const QDate &today = QDate::currentDate());

// Counts a message sent today: the first message of a day continues the streak from
// yesterday or starts it again at 1; later messages that day change nothing.
Bump bump(const QDate &today = QDate::currentDate());

} // namespace ChatStreak
