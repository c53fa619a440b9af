#include "app/ChatStreak.h"

#include "core/UserDefaults.h"

#include <limits>

namespace ChatStreak {

namespace {

// The stored count, within what a streak can be; absent or of another type reads as 0.
int storedCount() {
    const qint64 count = UserDefaults::streakCount();
    return int(std::clamp<qint64>(count, 0, std::numeric_limits<int>::max()));
}

} // namespace

int current(const QDate &today) {
    const std::optional<QDate> last = UserDefaults::streakLastDay();
    if (!last || (*last != today && *last != today.addDays(-1)))
        return 0;
    return storedCount();
}

Bump bump(const QDate &today) {
    const std::optional<QDate> last = UserDefaults::streakLastDay();
    const int count = storedCount();
    if (last == today)
        return {std::max(count, 1), false};
    int next = 1;
    // A streak as long as an int can count stays there.
    if (last == today.addDays(-1))
        next = count == std::numeric_limits<int>::max() ? count : count + 1;
    UserDefaults::setStreak(today, next);
    return {next, true};
}

} // namespace ChatStreak
