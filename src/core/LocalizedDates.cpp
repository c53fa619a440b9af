/*
 * Formats dates and times by editing the locale's own Qt format patterns, so word order and
 * separators stay the language's. The date-time functions convert to local time and join the date
 * and time parts.
 */
#include "core/LocalizedDates.h"

#include <QRegularExpression>

namespace {

QString longDateFormat(const QLocale &locale) {
    // Takes the weekday with its comma or dot: "dddd, MMMM d, yyyy" becomes "MMMM d, yyyy".
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*"));
    return locale.dateFormat(QLocale::LongFormat).remove(weekday).trimmed();
}

// The words between a long date and its time, as each language's own long date-time form has
// them; a comma where the language has none of its own here.
QString longJoin(const QLocale &locale) {
    switch (locale.language()) {
    case QLocale::C:
    case QLocale::English:
        return QStringLiteral(" at ");
    case QLocale::German:
        return QStringLiteral(" um ");
    case QLocale::French:
        return QStringLiteral(" \u00E0 ");
    default:
        return QStringLiteral(", ");
    }
}

} // namespace

namespace LocalizedDates {

QString shortTime(const QDateTime &moment, const QLocale &locale) {
    // Removes the separator along with the seconds, so "HH:mm:ss" becomes "HH:mm".
    static const QRegularExpression seconds(QStringLiteral("[:.]ss?"));
    const QString format = locale.timeFormat(QLocale::ShortFormat).remove(seconds);
    return locale.toString(moment.toLocalTime().time(), format);
}

QString abbreviatedDate(const QDate &date, const QLocale &locale) {
    return locale.toString(
        date, longDateFormat(locale).replace(QStringLiteral("MMMM"), QStringLiteral("MMM")));
}

QString longDate(const QDate &date, const QLocale &locale) {
    return locale.toString(date, longDateFormat(locale));
}

QString abbreviatedDateTime(const QDateTime &moment, const QLocale &locale) {
    // The date is taken after the conversion, since the local day may differ: 23:30 UTC is already
    // the next day at +01:00.
    return abbreviatedDate(moment.toLocalTime().date(), locale) + QStringLiteral(", ") +
           shortTime(moment, locale);
}

QString longDateTime(const QDateTime &moment, const QLocale &locale) {
    return longDate(moment.toLocalTime().date(), locale) + longJoin(locale) +
           shortTime(moment, locale);
}

} // namespace LocalizedDates
