/*
 * Reads date texts into local date-times and writes a moment back as text. parseLocal tries the
 * form with an offset first, then the local forms, then a bare date; the first valid reading wins,
 * and text that fits none gives nullopt.
 */
#include "automation/DateTexts.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

namespace {

std::optional<QDateTime> parseWithOffset(const QString &text) {
    // Group 2 holds the whole offset, groups 3 to 5 its sign, hours and minutes, which stay empty
    // for "Z".
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2})(Z|([+-])(\\d{2}):(\\d{2}))$"));
    const auto match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    int offsetSeconds = 0;
    if (match.captured(2) != QLatin1String("Z")) {
        const int sign = match.captured(3) == QLatin1String("-") ? -1 : 1;
        // "-05:30" gives -(5 * 3600 + 30 * 60) = -19800 seconds.
        offsetSeconds = sign * (match.captured(4).toInt() * 3600 + match.captured(5).toInt() * 60);
    }
    QDateTime moment =
        QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    // The pattern checks digits only, so a month 13 gets this far and is turned down here.
    if (!moment.isValid())
        return std::nullopt;
    // Setting the zone keeps the clock reading and changes the moment: 10:30 at "+01:00" becomes
    // 09:30 UTC, which is then converted to local time.
    moment.setTimeZone(QTimeZone(offsetSeconds));
    return moment.toLocalTime();
}

} // namespace

namespace DateTexts {

std::optional<QDateTime> parseLocal(const QString &text) {
    if (auto moment = parseWithOffset(text))
        return moment;
    static const QStringList localForms = {
        QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"),
        QStringLiteral("yyyy-MM-dd'T'HH:mm"),
        QStringLiteral("yyyy-MM-dd HH:mm"),
    };
    for (const QString &form : localForms) {
        const QDateTime moment = QDateTime::fromString(text, form);
        if (moment.isValid())
            return moment;
    }
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    // startOfDay also copes with days on which a clock change skips midnight.
    if (day.isValid())
        return day.startOfDay();
    return std::nullopt;
}

QString localString(const QDateTime &moment) {
    // The C locale keeps the weekday in English whatever the user's language.
    return QLocale::c().toString(moment.toLocalTime(), QStringLiteral("yyyy-MM-dd'T'HH:mm (dddd)"));
}

} // namespace DateTexts
