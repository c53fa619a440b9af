#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Dates as the language model writes them and as the planner is told the time.
namespace DateTexts {

// Reads a local date-time in one of the forms the model is asked to use, tried in this order:
// "2025-03-04T10:30:00+01:00" (an offset, or Z, converted to local time),
// "2025-03-04T10:30:00", "2025-03-04T10:30", "2025-03-04 10:30", "2025-03-04" (midnight).
std::optional<QDateTime> parseLocal(const QString &text);

// "2025-03-04T10:30 (Tuesday)": local time to the minute and the English weekday.
QString localString(const QDateTime &moment);

} // namespace DateTexts
