/*
 * Checks the streak of chat days, which lives in the user defaults as a last day and a count. One
 * test prepares the store for each row and looks at the answer and at what is left behind; the
 * other lets each bump build on what the one before it stored. Today is passed in as an argument,
 * so no result hangs on the clock.
 */
#include "app/ChatStreak.h"
#include "core/UserDefaults.h"
#include "platform/Preferences.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <limits>
#include <variant>

namespace ChatStreak {

// Googletest finds this by argument-dependent lookup, so it has to stand in the namespace of Bump.
void PrintTo(const Bump &bump, std::ostream *out) {
    *out << "(" << bump.count << ", " << (bump.changed ? "changed" : "unchanged") << ")";
}

} // namespace ChatStreak

namespace {

constexpr int most = std::numeric_limits<int>::max();

// What the user defaults hold before a row: a day, a value of another type, or nothing.
using StoredDay = std::variant<std::monostate, QDate, QString>;

// The first fields prepare the store, current is the answer before the bump, and the rest is the
// bump's answer and what it leaves stored.
struct StreakCase {
    const char *name;
    QDate today;
    StoredDay last;
    std::optional<qint64> count;
    int current;
    ChatStreak::Bump bump;
    QDate storedDay; // after the bump
    qint64 storedCount;
};

// Both keys are removed first, so an empty day or count means a missing key and not the value of
// the row before.
void store(const StoredDay &last, std::optional<qint64> count) {
    Preferences &defaults = Preferences::standard();
    defaults.remove(UserDefaults::streakLastDayKey);
    defaults.remove(UserDefaults::streakCountKey);
    if (const auto *day = std::get_if<QDate>(&last))
        defaults.setDate(UserDefaults::streakLastDayKey, *day);
    if (const auto *text = std::get_if<QString>(&last))
        defaults.setString(UserDefaults::streakLastDayKey, *text);
    if (count)
        defaults.setInt(UserDefaults::streakCountKey, *count);
}

} // namespace

TEST(ChatStreak, CountsConsecutiveCalendarDays) {
    const QDate day(2024, 5, 14);
    const QDate springForward(2024, 3, 31); // clocks go forward in most of Europe
    const QDate fallBack(2024, 11, 3);      // and back in most of North America
    // With today at 14 May, a last day of 13 May and a count of 2 give 2 now and 3 after the bump;
    // a last day of 12 May gives 0 and starts again at 1. A bump on the stored day writes nothing:
    // a count of 0 stays 0 though 1 is reported, and a count too large for an int is reported as
    // the largest int but kept as it was.
    const StreakCase cases[] = {
        {"first message ever", day, {}, {}, 0, {1, true}, day, 1},
        {"again the same day", day, day, 1, 1, {1, false}, day, 1},
        {"same day, count of 0", day, day, 0, 0, {1, false}, day, 0},
        {"next day", day, day.addDays(-1), 2, 2, {3, true}, day, 3},
        {"after a day without messages", day, day.addDays(-2), 5, 0, {1, true}, day, 1},
        {"last day in the future", day, day.addDays(1), 4, 0, {1, true}, day, 1},
        {"day after the clocks went forward",
         springForward.addDays(1),
         springForward,
         6,
         6,
         {7, true},
         springForward.addDays(1),
         7},
        {"the day the clocks went forward",
         springForward,
         springForward.addDays(-1),
         6,
         6,
         {7, true},
         springForward,
         7},
        {"the day the clocks went back",
         fallBack,
         fallBack.addDays(-1),
         2,
         2,
         {3, true},
         fallBack,
         3},
        {"a stored day of another type", day, QString("yesterday"), 3, 0, {1, true}, day, 1},
        {"a missing count", day, day.addDays(-1), {}, 0, {1, true}, day, 1},
        {"the longest streak", day, day.addDays(-1), most, most, {most, true}, day, most},
        {"a count beyond the longest",
         day,
         day,
         qint64(most) * 4,
         most,
         {most, false},
         day,
         qint64(most) * 4},
        {"a negative count", day, day.addDays(-1), -3, 0, {1, true}, day, 1},
    };
    for (const StreakCase &row : cases) {
        SCOPED_TRACE(row.name);
        store(row.last, row.count);
        // Asked before the bump, which overwrites the stored day and count.
        EXPECT_EQ(ChatStreak::current(row.today), row.current);
        EXPECT_EQ(ChatStreak::bump(row.today), row.bump);
        EXPECT_EQ(Preferences::standard().dateValue(UserDefaults::streakLastDayKey), row.storedDay);
        EXPECT_EQ(Preferences::standard().intValue(UserDefaults::streakCountKey), row.storedCount);
    }
}

TEST(ChatStreak, GrowsDayByDayAndStartsAgainAfterAGap) {
    const QDate monday(2024, 5, 13);
    // Nothing is cleared first. The table above leaves 14 May as the last day, which lies after
    // this Monday and so starts a streak at 1, just as an empty store does.
    EXPECT_EQ(ChatStreak::bump(monday), (ChatStreak::Bump{1, true}));
    EXPECT_EQ(ChatStreak::bump(monday), (ChatStreak::Bump{1, false}));
    EXPECT_EQ(ChatStreak::bump(monday.addDays(1)), (ChatStreak::Bump{2, true}));
    EXPECT_EQ(ChatStreak::bump(monday.addDays(2)), (ChatStreak::Bump{3, true}));
    // The last bump was on Wednesday, so the streak still stands on Thursday and is lost on
    // Friday.
    EXPECT_EQ(ChatStreak::current(monday.addDays(3)), 3);
    EXPECT_EQ(ChatStreak::current(monday.addDays(4)), 0);
    EXPECT_EQ(ChatStreak::bump(monday.addDays(4)), (ChatStreak::Bump{1, true}));
}
