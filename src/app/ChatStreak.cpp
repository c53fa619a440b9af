#include "app/ChatStreak.h"

#include "platform/Preferences.h"

#include <limits>

namespace ChatStreak {

namespace {

// The stored count, within what a streak can be; absent or of another type reads as 0.
int storedCount() {
    const qint64 count = Preferences::standard().intValue(countKey).value_or(0);
    return int(std::clamp<qint64>(count, 0, std::numeric_limits<int>::max()));
}

} // namespace

int current(const QDate &today) {
    const std::optional<QDate> last = Preferences::standard().dateValue(lastDayKey);
    if (!last || (*last != today && *last != today.addDays(-1)))
        return 0;
    return storedCount();
}

Bump bump(const QDate &today) {
    Preferences &defaults = Preferences::standard();
    const std::optional<QDate> last = defaults.dateValue(lastDayKey);
    const int count = storedCount();
    if (last == today)
        return {std::max(count, 1), false};
    int next = 1;
    // A streak as long as an int can count stays there.
    if (last == today.addDays(-1))
        next = count == std::numeric_limits<int>::max() ? count : count + 1;
    defaults.setDate(lastDayKey, today);
    defaults.setInt(countKey, next);
    return {next, true};
}

} // namespace ChatStreak
