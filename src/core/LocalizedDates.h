#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// Dates and times as the user reads them, in the locale's own words and order, in local time
// and never to the second. Qt's formats stand in for the desktop's date styles: its short
// time is the hours and minutes (the C locale's carries seconds, which are taken out), its
// long date without the weekday is the long date, and that with the month's short name is
// the abbreviated date.
namespace LocalizedDates {

// "9:54 PM", "21:54".
QString shortTime(const QDateTime &moment, const QLocale &locale = QLocale());
// "Dec 17, 2026", "17. Dez. 2026".
QString abbreviatedDate(const QDate &date, const QLocale &locale = QLocale());
// "December 17, 2026", "17. Dezember 2026".
QString longDate(const QDate &date, const QLocale &locale = QLocale());
// The abbreviated date and the short time: "Dec 17, 2026, 9:54 PM".
QString abbreviatedDateTime(const QDateTime &moment, const QLocale &locale = QLocale());
// The long date and the short time joined as the language joins them: "December 17, 2026 at
// 9:54 PM", "17. Dezember 2026 um 21:54".
QString longDateTime(const QDateTime &moment, const QLocale &locale = QLocale());

} // namespace LocalizedDates
