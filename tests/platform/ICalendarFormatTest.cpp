/*
 * Checks the iCalendar text form and the folder store built on it. The format tests go from small
 * parts to whole items: escaping and folding first, then writing and reading back, then text as
 * other programs write it, then reading, rewriting and reading again. Folding is counted in octets
 * and times are written in UTC, so several cases use multi-octet characters or set the process's
 * time zone before any local time is made. The last test puts items into collections on disk and
 * checks how shown names become folder names.
 */
#include "platform/ICalendarFormat.h"
#include "platform/VdirStore.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTimeZone>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// The uid and the stamp are fixed, so the written text depends on the summary and due date alone
// and can be compared literally.
CalendarItem todo(const QString &summary, const QDateTime &due) {
    CalendarItem item;
    item.kind = CalendarItem::Kind::Todo;
    item.uid = QStringLiteral("4F1C2A4E-0000-4000-8000-000000000001");
    item.summary = summary;
    item.stamp = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
    item.due = due;
    return item;
}

// Splits without unfolding, so the lines are those whose length is limited. Text that ends in a
// line break gives one empty line at the end.
QList<QByteArray> physicalLines(const QByteArray &text) {
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray &line : lines)
        line.chop(line.endsWith('\r') ? 1 : 0);
    return lines;
}

} // namespace

TEST(ICalendarFormat, TextValuesAreEscapedBothWays) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"plain", "plain"},
        {"milk, eggs; bread", "milk\\, eggs\\; bread"},
        {"C:\\temp", "C:\\\\temp"},
        {"two\nlines", "two\\nlines"},
        {"crlf\r\nline", "crlf\\nline"},
    };
    // Both carriage return forms of a line break become the single escape \n, which is why the way
    // back below cannot restore the "crlf" case.
    for (const auto &[plain, escaped] : cases)
        EXPECT_EQ(ICalendarFormat::escapeText(plain), escaped) << plain.toStdString();
    for (const auto &[plain, escaped] : cases) {
        if (plain.contains(u'\r'))
            continue; // a carriage return is not kept
        EXPECT_EQ(ICalendarFormat::unescapeText(escaped), plain) << escaped.toStdString();
    }
    // Reading accepts more than writing produces: \N counts as a line break, an escaped quote
    // loses its backslash, and a lone backslash at the end is kept.
    EXPECT_EQ(ICalendarFormat::unescapeText("Upper\\Ncase \\\"quote\\\" trailing\\"),
              QString("Upper\ncase \"quote\" trailing\\"));
}

TEST(ICalendarFormat, LongLinesFoldAtSeventyFiveOctetsBetweenCharacters) {
    // This is 8 + 80 + 30 + 80 = 198 octets, enough for at least three pieces. The first cut falls
    // among the two-octet letters: 8 + 33 * 2 = 74 fits, and a 75th octet would split the next
    // letter.
    const QByteArray line = "SUMMARY:" + QString(40, QChar(0x00E9)).toUtf8() + // é, two octets
                            QByteArray(30, 'x') + QString(20, QChar(0x1F600)).toUtf8(); // 😀
    const QByteArray folded = ICalendarFormat::foldLine(line);
    const QList<QByteArray> pieces = folded.split('\n');
    ASSERT_GT(pieces.size(), 2);
    QByteArray rejoined;
    for (qsizetype n = 0; n < pieces.size(); ++n) {
        QByteArray piece = pieces[n];
        if (n + 1 < pieces.size()) {
            ASSERT_TRUE(piece.endsWith('\r'));
            piece.chop(1);
        }
        // Measured after the carriage return is taken off but before the leading space is, so the
        // space of a continuation line counts towards the 75.
        EXPECT_LE(piece.size(), 75);
        if (n > 0) {
            ASSERT_TRUE(piece.startsWith(' '));
            piece.remove(0, 1);
        }
        // Decoding replaces a broken sequence with another character, so a piece cut inside a
        // character would not encode back to the same bytes.
        EXPECT_TRUE(QString::fromUtf8(piece).toUtf8() == piece) << "split inside a character";
        rejoined += piece;
    }
    EXPECT_EQ(rejoined, line);
    EXPECT_EQ(ICalendarFormat::foldLine("SHORT:line"), QByteArray("SHORT:line"));
}

TEST(ICalendarFormat, WrittenItemsReadBackUnchanged) {
    // The summary holds each kind of character that is escaped, and its 60 two-octet letters make
    // the line long enough to be folded too.
    const CalendarItem reminder =
        todo(QString("Call Ana, then Bo; bring C:\\notes\n") + QString(60, u'ü'),
             QDateTime(QDate(2026, 3, 4), QTime(10, 30)));
    const QByteArray text = ICalendarFormat::write(reminder);
    for (const QByteArray &line : physicalLines(text))
        EXPECT_LE(line.size(), 75);
    EXPECT_TRUE(text.endsWith("END:VTODO\r\nEND:VCALENDAR\r\n"));
    EXPECT_TRUE(text.contains("\r\nDTSTAMP:20260102T030405Z\r\n"));
    // The due date goes in as local time and comes back from UTC; QDateTime compares the moment,
    // so the two are equal.
    EXPECT_EQ(ICalendarFormat::read(text), reminder);

    // The kind is left at its default, which the check for VEVENT below shows to be an event.
    CalendarItem event;
    event.uid = QStringLiteral("event-1");
    event.summary = QStringLiteral("Standup");
    event.stamp = reminder.stamp;
    event.start = QDateTime(QDate(2026, 3, 4), QTime(9, 0));
    event.end = QDateTime(QDate(2026, 3, 4), QTime(9, 5));
    const QByteArray eventText = ICalendarFormat::write(event);
    EXPECT_TRUE(eventText.contains("\r\nBEGIN:VEVENT\r\n"));
    // An event that was not cancelled is written without a status line.
    EXPECT_FALSE(eventText.contains("STATUS"));
    EXPECT_EQ(ICalendarFormat::read(eventText), event);
}

TEST(ICalendarFormat, TimesAreWrittenInUtc) {
    // Set before the QDateTime is made, and followed by tzset() so that the C library takes up the
    // new zone. In January New York is five hours behind UTC, so 10:30 becomes 15:30.
    qputenv("TZ", "America/New_York");
    tzset();
    const QByteArray text =
        ICalendarFormat::write(todo("Winter", QDateTime(QDate(2026, 1, 15), QTime(10, 30))));
    EXPECT_TRUE(text.contains("\r\nDUE:20260115T153000Z\r\n")) << text.toStdString();
    const auto item = ICalendarFormat::read(text);
    ASSERT_TRUE(item && item->due);
    EXPECT_EQ(item->due->toLocalTime().time(), QTime(10, 30));
}

TEST(ICalendarFormat, ReadsWhatOtherToolsWrite) {
    // The zone is set for the whole process, so this test chooses its own and does not inherit the
    // one above.
    qputenv("TZ", "UTC");
    tzset();
    struct Case {
        const char *name;
        QByteArray text;
        std::optional<QDateTime> start;
        QString summary;
        bool done;
    };
    // In the first case 10:00 in Berlin is 09:00 UTC, as summer time has not begun on 4 March.
    // Unfolding removes the line break and the tab but keeps the space after it, giving "Team
    // meeting", and the alarm's own SUMMARY must not replace the event's.
    const std::vector<Case> cases = {
        {"zone by TZID, LF ends, folded summary, nested alarm",
         "BEGIN:VCALENDAR\nBEGIN:VTIMEZONE\nTZID:Europe/Berlin\nEND:VTIMEZONE\n"
         "BEGIN:VEVENT\nuid:x\nSUMMARY;LANGUAGE=en:Team\n\t meeting\\, room 2\n"
         "DTSTART;TZID=\"Europe/Berlin\":20260304T100000\nBEGIN:VALARM\nSUMMARY:alarm\n"
         "END:VALARM\nEND:VEVENT\nEND:VCALENDAR\n",
         QDateTime(QDate(2026, 3, 4), QTime(9, 0), QTimeZone::utc()), "Team meeting, room 2",
         false},
        {"all-day date",
         "BEGIN:VEVENT\r\nSUMMARY:Holiday\r\nDTSTART;VALUE=DATE:20260304\r\n"
         "END:VEVENT\r\n",
         QDate(2026, 3, 4).startOfDay(), "Holiday", false},
        {"floating local time",
         "BEGIN:VEVENT\nSUMMARY:Local\nDTSTART:20260304T080000\nEND:VEVENT\n",
         QDateTime(QDate(2026, 3, 4), QTime(8, 0)), "Local", false},
        {"unknown zone stays local",
         "BEGIN:VEVENT\nSUMMARY:Odd\nDTSTART;TZID=Nowhere/Special:20260304T080000\nEND:VEVENT\n",
         QDateTime(QDate(2026, 3, 4), QTime(8, 0)), "Odd", false},
        {"completed to-do", "BEGIN:VTODO\nSUMMARY:Done\nCOMPLETED:20260101T000000Z\nEND:VTODO\n",
         std::nullopt, "Done", true},
        {"cancelled to-do", "BEGIN:VTODO\nSUMMARY:Off\nSTATUS:CANCELLED\nEND:VTODO\n", std::nullopt,
         "Off", true},
        {"bad time is no time", "BEGIN:VEVENT\nSUMMARY:Bad\nDTSTART:tomorrow\nEND:VEVENT\n",
         std::nullopt, "Bad", false},
    };
    for (const Case &c : cases) {
        const auto item = ICalendarFormat::read(c.text);
        ASSERT_TRUE(item) << c.name;
        // An empty start has to match an empty one, so a time that cannot be parsed is left out
        // while the item itself is still read.
        EXPECT_EQ(item->start, c.start) << c.name;
        EXPECT_EQ(item->summary, c.summary) << c.name;
        EXPECT_EQ(item->done, c.done) << c.name;
    }
    // Valid calendar text without an event or a to-do gives no item, just like text that is no
    // calendar.
    EXPECT_FALSE(ICalendarFormat::read("BEGIN:VCALENDAR\nEND:VCALENDAR\n"));
    EXPECT_FALSE(ICalendarFormat::read("not a calendar at all"));
}

TEST(ICalendarFormat, RewritingAnItemKeepsWhatWasRead) {
    struct Case {
        const char *name;
        QByteArray text;
        QByteArray written; // a line the rewrite holds, or "-" and a name it must not hold
    };
    // The carriage return in the UID is not followed by a line feed, so it belongs to the value
    // and does not end the line. For the late time, 23:00 in New York is 04:00 UTC on the next
    // day, 1 January 10000.
    const std::vector<Case> cases = {
        {"carriage return inside a UID", "BEGIN:VEVENT\r\nUID:a\rb\r\nSUMMARY:x\r\nEND:VEVENT\r\n",
         "\r\nUID:a\rb\r\n"},
        {"cancelled event", "BEGIN:VEVENT\nUID:c\nSTATUS:CANCELLED\nEND:VEVENT\n",
         "\r\nSTATUS:CANCELLED\r\n"},
        {"cancelled to-do", "BEGIN:VTODO\nUID:t\nSTATUS:CANCELLED\nEND:VTODO\n",
         "\r\nSTATUS:CANCELLED\r\n"},
        // In UTC these fall in the years 10000 and 0, which the time form cannot hold.
        {"time past the year 9999",
         "BEGIN:VEVENT\nUID:late\nDTSTART;TZID=America/New_York:99991231T230000\nEND:VEVENT\n",
         "-DTSTART"},
        {"time before the year 1",
         "BEGIN:VTODO\nUID:early\nDUE;TZID=Asia/Tokyo:00010101T010000\nEND:VTODO\n", "-DUE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto item = ICalendarFormat::read(c.text);
        ASSERT_TRUE(item);
        const QByteArray written = ICalendarFormat::write(*item);
        // For "-DTSTART", mid(1) drops the mark and leaves the name to look for.
        if (c.written.startsWith('-'))
            EXPECT_FALSE(written.contains(c.written.mid(1))) << written.constData();
        else
            EXPECT_TRUE(written.contains(c.written)) << written.constData();
        std::optional<CalendarItem> again = ICalendarFormat::read(written);
        ASSERT_TRUE(again);
        again->stamp = item->stamp; // none was read, so the writing time was stamped
        // Where the rewrite holds no DTSTART or DUE, equality also means that the first read had
        // already left that time empty.
        EXPECT_EQ(again, item);
    }
}

TEST(ICalendarFormat, FoldingEndsOnTextThatIsNotUtf8) {
    // The octet 0x80 continues a character but cannot begin one, so stepping back to a character's
    // start finds none within these 200. Folding must still move forward, and removing the folds
    // must give back the same octets.
    const QByteArray line = "SUMMARY:" + QByteArray(200, '\x80');
    const QByteArray folded = ICalendarFormat::foldLine(line);
    EXPECT_EQ(QByteArray(folded).replace("\r\n ", ""), line);
}

TEST(VdirStore, CollectionsAreFoldersWithShownNames) {
    const QString root = QDir::homePath() + QStringLiteral("/vdir");
    const VdirStore store(root);
    const auto work = store.ensureCollection(QStringLiteral("Work/Home"));
    ASSERT_TRUE(work);
    EXPECT_EQ(work->path, root + "/Work_Home");
    // A collection is found by its shown name without regard to case, so no second folder is made.
    EXPECT_EQ(store.ensureCollection(QStringLiteral("work/home")), work);
    // A different shown name that maps to the same folder name gets a number added, which keeps
    // the two collections apart.
    const auto clash = store.ensureCollection(QStringLiteral("Work_Home"));
    ASSERT_TRUE(clash);
    EXPECT_EQ(clash->path, root + "/Work_Home 2");
    // No collection is called "Calendar", and the existing one is returned.
    EXPECT_EQ(store.firstWritable(QStringLiteral("Calendar")), work);

    ASSERT_TRUE(store.add(*work, todo("One", QDateTime(QDate(2026, 3, 4), QTime(9, 0)))));
    // A file that cannot be read as an item is passed over and does not spoil the listing.
    TestSupport::writeFile(root + "/Work_Home/broken.ics", "BEGIN:VCALENDAR\nnonsense\n");
    const auto entries = store.entries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().collection, QString("Work/Home"));
    EXPECT_EQ(entries.first().item.summary, QString("One"));

    // Separators, control characters and lone surrogates become underscores, and then spaces and
    // dots at the ends go: "../../x" plus a surrogate turns into ".._.._x_" and ends as "_.._x_".
    // If nothing is left, as with "..", the name is "collection".
    const std::vector<std::pair<QString, QString>> names = {
        {"..", "collection"},
        {" .hidden ", "hidden"},
        {"a\\b\tc", "a_b_c"},
        {"", "collection"},
        {QString(QChar(0xD800)) + "../..", "_.._"},
        {"../../x" + QString(QChar(0xDC00)), "_.._x_"}};
    for (const auto &[name, folder] : names)
        EXPECT_EQ(VdirStore::folderNameFor(name), folder) << name.toStdString();
}
