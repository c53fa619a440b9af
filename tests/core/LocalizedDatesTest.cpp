/*
 * Formats one fixed moment in five forms under four locales and compares each result with its
 * exact text. The locale is passed to every call, so the expected strings don't hang on the
 * language of the machine running the test.
 */
#include "core/LocalizedDates.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

// Each locale's own words and order, and never the seconds (the C locale's short time has
// them).
TEST(LocalizedDates, EachFormInEachLocale) {
    struct Row {
        const char *locale;
        const char *shortTime, *abbreviatedDate, *longDate, *abbreviatedDateTime, *longDateTime;
    };
    // The long form joins date and time with a word in the English, German and C rows, but with a
    // comma in the Japanese one, where both date forms are also the same.
    const QList<Row> rows = {
        {"en_US", "9:54 PM", "Dec 17, 2026", "December 17, 2026", "Dec 17, 2026, 9:54 PM",
         "December 17, 2026 at 9:54 PM"},
        {"de_DE", "21:54", "17. Dez. 2026", "17. Dezember 2026", "17. Dez. 2026, 21:54",
         "17. Dezember 2026 um 21:54"},
        {"C", "21:54", "17 Dec 2026", "17 December 2026", "17 Dec 2026, 21:54",
         "17 December 2026 at 21:54"},
        {"ja_JP", "21:54", "2026年12月17日", "2026年12月17日", "2026年12月17日, 21:54",
         "2026年12月17日, 21:54"},
    };
    // The 33 seconds are not zero, so they would be visible in any form that let them through.
    const QDateTime moment(QDate(2026, 12, 17), QTime(21, 54, 33));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.locale);
        const QLocale locale(QString::fromLatin1(row.locale));
        EXPECT_EQ(LocalizedDates::shortTime(moment, locale), QString::fromUtf8(row.shortTime));
        EXPECT_EQ(LocalizedDates::abbreviatedDate(moment.date(), locale),
                  QString::fromUtf8(row.abbreviatedDate));
        EXPECT_EQ(LocalizedDates::longDate(moment.date(), locale), QString::fromUtf8(row.longDate));
        EXPECT_EQ(LocalizedDates::abbreviatedDateTime(moment, locale),
                  QString::fromUtf8(row.abbreviatedDateTime));
        EXPECT_EQ(LocalizedDates::longDateTime(moment, locale),
                  QString::fromUtf8(row.longDateTime));
    }
}
