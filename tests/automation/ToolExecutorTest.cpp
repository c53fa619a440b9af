/*
 * Runs the desktop tools by name through MacControl::execute and checks the answer text together
 * with what each tool leaves behind: calendar and note files, opened addresses, volume and colour
 * scheme. Most calls go through runTool, which also compares the newest line of the task log with
 * the result. Within a test the calls build on each other, because files and settings written by
 * one are read by the next. Times due today are built from the current date, while far-off dates
 * are fixed.
 */
#include "ActionResultPrinter.h"
#include "automation/DateTexts.h"
#include "automation/LinuxCalendarActions.h"
#include "automation/MacControlTools.h"
#include "automation/MacTaskCenter.h"
#include "platform/ICalendarFormat.h"
#include "platform/NotesFolder.h"
#include "support/DesktopFixtures.h"
#include "support/QtPrinters.h"
#include "support/RecordingOpener.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using TestSupport::await;

namespace {

// Runs one tool on this desktop's host and checks the line it left in the task log.
MacActionResult runTool(MacTaskCenter &tasks, const QString &name, const QByteArray &arguments) {
    // Counted before the call, so that the line below can demand exactly one new entry, for failed
    // tools as well as for successful ones.
    const qsizetype logged = tasks.recentTasks().size();
    const MacActionResult result = await(
        MacControl::execute(name, QJsonDocument::fromJson(arguments).object(), nullptr, &tasks));
    EXPECT_EQ(tasks.recentTasks().size(), logged + 1) << name.toStdString();
    // The newest entry comes first in the log. It is compared only when the call really added one,
    // otherwise an older tool's line would be checked against this result.
    if (tasks.recentTasks().size() == logged + 1) {
        const MacTaskItem &line = tasks.recentTasks().first();
        EXPECT_EQ(line.icon,
                  result.ok ? QString("checkmark.circle") : QString("exclamationmark.triangle"));
        // The log keeps the first 80 characters of the answer. The browser tab error used below
        // has 85, so its log line lacks the final "tabs.".
        EXPECT_EQ(line.detail, result.text.left(80));
    }
    return result;
}

// Gives ISO text such as 2031-05-06T00:05 when "T00:05" is passed, the local form without a zone
// that the tools take.
QString today(const char *time) {
    return QDate::currentDate().toString(Qt::ISODate) + QString::fromUtf8(time);
}

QString dayFromToday(int days, const char *time) {
    return QDate::currentDate().addDays(days).toString(Qt::ISODate) + QString::fromUtf8(time);
}

// The optional is read unchecked, so the text must be one that parseLocal accepts. Expected
// answers get their date wording from here, so the tests do not pin that wording itself.
QString scriptDate(const QString &localText) {
    return DateTexts::scriptDateText(*DateTexts::parseLocal(localText));
}

// The .ics files under a folder, with their collection folder's name.
QStringList icsFiles(const QString &folder) {
    QStringList found;
    // Files lie one level down, in the folder of their collection, so the search has to enter
    // subfolders.
    QDirIterator it(folder, {QStringLiteral("*.ics")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(QDir(folder).relativeFilePath(it.next()));
    return found;
}

// Every file under the home folder, hidden ones too.
QSet<QString> homeFiles() {
    QSet<QString> found;
    // Dot folders are skipped by default and have to be asked for, or files written below them
    // would go unnoticed.
    QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.insert(it.next());
    return found;
}

} // namespace

// The rows share one home and run in order. Today's reminders and events are listed before and
// after one is added, and the last set_dark_mode flips what the one before it set, so moving rows
// changes the expected answers.
TEST(ToolExecutor, EveryToolOnThisDesktop) {
    const RecordingOpener opener;
    const QString home = QDir::homePath();
    // Created so that " DOCUMENTS " has a folder to match once its blanks and its case are
    // ignored.
    QDir(home).mkpath(QStringLiteral("Documents"));
    // Gives open_app an application to find; the request for "zephyrpad.app" must reach it despite
    // the ending and the lower case.
    DesktopFixtures::installEntry(QStringLiteral("org.example.Zephyrpad"),
                                  QStringLiteral("Zephyrpad"));
    MacTaskCenter tasks;
    struct Case {
        const char *tool;
        QByteArray arguments;
        MacActionResult expected;
        const char *logTitle;
    };
    // Both tab tools share this text, since neither can read tabs on this desktop.
    const QString noTabs = QStringLiteral(
        "Browser error -1708: This desktop offers no interface for reading the browser's tabs.");
    // The log title is the tool name in capitalised words, but with safari_ shown as Browser and
    // finder_ as Files. Tool names are matched by exact case, so Open_App is unknown although its
    // log title reads the same as that of open_app.
    const std::vector<Case> cases = {
        {"reminders_list_today", "{}", {"Nothing due today.", true, {}}, "Reminders List Today"},
        {"calendar_list_today", "{}", {"No events today.", true, {}}, "Calendar List Today"},
        {"reminders_add",
         R"({"title": " Pay rent ", "due": ")" + today("T00:05").toUtf8() + R"("})",
         {"Pay rent", true, {}},
         "Reminders Add"},
        {"reminders_list_today",
         "{}",
         {"Pay rent (due " + scriptDate(today("T00:05")) + ")\n", true, {}},
         "Reminders List Today"},
        {"calendar_add_event",
         R"({"title": "Standup", "start": ")" + today("T09:15").toUtf8() +
             R"(", "duration_minutes": 2})",
         {"Standup on " + scriptDate(today("T09:15")) + " in Calendar", true, {}},
         "Calendar Add Event"},
        {"calendar_list_today",
         "{}",
         {"Standup at 9:15:00 AM [Calendar]\n", true, {}},
         "Calendar List Today"},
        {"calendar_add_event",
         R"({"title": "Standup"})",
         {"I need a start date/time.", false, {}},
         "Calendar Add Event"},
        {"safari_open_url",
         R"({"url": "example.com/a b"})",
         {"Opened https://example.com/a%20b in the default browser.", true, {}},
         "Browser Open Url"},
        {"safari_open_url",
         R"({"url": "file:///etc/passwd"})",
         {"Invalid URL.", false, {}},
         "Browser Open Url"},
        {"web_search",
         R"({"query": "cats & dogs"})",
         {"Opened https://www.google.com/search?q=cats%20&%20dogs in the default browser.",
          true,
          {}},
         "Web Search"},
        {"safari_current_tab", "{}", {noTabs, false, {}}, "Browser Current Tab"},
        {"safari_list_tabs", "{}", {noTabs, false, {}}, "Browser List Tabs"},
        {"finder_open",
         R"({"path": " DOCUMENTS "})",
         {"Opened " + home + "/Documents in Files.", true, {}},
         "Files Open"},
        {"finder_open",
         R"({"path": "no/such/folder"})",
         {"Couldn't find " + home + "/no/such/folder.", false, {}},
         "Files Open"},
        {"open_app", R"({"name": "zephyrpad.app"})", {"Opened Zephyrpad.", true, {}}, "Open App"},
        {"system_set_volume",
         R"({"level": 37})",
         {"System volume set to 37%.", true, {}},
         "System Set Volume"},
        {"set_dark_mode", R"({"on": false})", {"false", true, {}}, "Set Dark Mode"},
        {"set_dark_mode", "{}", {"true", true, {}}, "Set Dark Mode"},
        {"no_such_tool", "{}", {"Unknown tool no_such_tool.", false, {}}, "No Such Tool"},
        {"Open_App", R"({"name": "Zephyrpad"})", {"Unknown tool Open_App.", false, {}}, "Open App"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(runTool(tasks, QString::fromUtf8(c.tool), c.arguments), c.expected)
            << c.tool << ' ' << c.arguments.toStdString();
        // Read after runTool has returned, so the first entry belongs to this row.
        EXPECT_EQ(tasks.recentTasks().first().title, QString::fromUtf8(c.logTitle));
    }
    // Three addresses in the order of the rows. The refused file: address and the missing folder
    // are absent, so a failed tool opens nothing, and starting the application does not pass
    // through the opener.
    EXPECT_EQ(opener.opened(), (QStringList{"https://example.com/a%20b",
                                            "https://www.google.com/search?q=cats%20&%20dogs",
                                            QUrl::fromLocalFile(home + "/Documents").toString()}));
}

TEST(ToolExecutor, SystemVolumeAndAppearanceReachTheDesktop) {
    MacTaskCenter tasks;
    // The level is cut to a whole number and held between 0 and 100: "140" gives 100, 12.9 gives
    // 12, and the two extreme values land on the bounds instead of overflowing.
    for (const auto &[arguments, percent] :
         std::vector<std::pair<QByteArray, int>>{{R"({"level": 37})", 37},
                                                 {R"({"level": "140"})", 100},
                                                 {R"({"level": 12.9})", 12},
                                                 {R"({"level": -1e308})", 0},
                                                 {R"({"level": 1e308})", 100}}) {
        EXPECT_TRUE(runTool(tasks, "system_set_volume", arguments).ok);
        // Reads the volume back from the sound system, so a tool that only claims success fails
        // here.
        EXPECT_EQ(DesktopFixtures::sinkVolume(), percent) << arguments.toStdString();
    }

    EXPECT_EQ(runTool(tasks, "set_dark_mode", R"({"on": "TRUE"})").text, QString("false"));
    EXPECT_EQ(DesktopFixtures::gnomeColorScheme(), QString("'default'"));
    // Without "on" the tool flips the current scheme, so this call and the next one depend on the
    // state left by the call before. The text tells the new state, true for dark.
    EXPECT_EQ(runTool(tasks, "set_dark_mode", "{}").text, QString("true"));
    EXPECT_EQ(DesktopFixtures::gnomeColorScheme(), QString("'prefer-dark'"));
    EXPECT_EQ(runTool(tasks, "set_dark_mode", "{}").text, QString("false"));
    EXPECT_EQ(DesktopFixtures::gnomeColorScheme(), QString("'default'"));
}

TEST(ToolExecutor, WrongArgumentsLeaveVolumeAndAppearanceAlone) {
    MacTaskCenter tasks;
    // Both settings get known values first, so that a refused call that still changed something
    // would show at the end.
    ASSERT_TRUE(runTool(tasks, "system_set_volume", R"({"level": 37})").ok);
    ASSERT_TRUE(runTool(tasks, "set_dark_mode", R"({"on": true})").ok);
    // A volume call without a level is refused, while set_dark_mode without "on" is a valid
    // toggle; that is why the empty object is tried on the volume only.
    for (const auto &[tool, arguments] : std::vector<std::pair<const char *, QByteArray>>{
             {"system_set_volume", R"({"level": "NaN"})"},
             {"system_set_volume", "{}"},
             {"set_dark_mode", R"({"on": "yes; rm -rf ~"})"}})
        EXPECT_FALSE(runTool(tasks, tool, arguments).ok) << tool << ' ' << arguments.toStdString();
    EXPECT_EQ(DesktopFixtures::sinkVolume(), 37);
    EXPECT_EQ(DesktopFixtures::gnomeColorScheme(), QString("'prefer-dark'"));
}

TEST(ToolExecutor, RemindersDueByTonightAreListedOverdueFirst) {
    MacTaskCenter tasks;
    // Added out of order on purpose, so that the listing has to sort by due date. A due text that
    // cannot be read does not make the tool fail, yet like the entry without a date it stays off
    // today's list.
    const QByteArray adds[] = {
        R"({"title": "Tomorrow's job", "due": ")" + dayFromToday(1, "T08:00").toUtf8() + "\"}",
        R"({"title": "Late, overdue; \\ still", "due": ")" + dayFromToday(-1, "T18:30").toUtf8() +
            "\"}",
        R"({"title": "No date"})",
        R"({"title": "Bad date", "due": "next friday"})",
        R"({"title": "Tonight", "due": ")" + today("T23:59").toUtf8() + R"(", "list": "Errands"})",
    };
    for (const QByteArray &arguments : adds)
        EXPECT_TRUE(runTool(tasks, "reminders_add", arguments).ok) << arguments.toStdString();

    // A completed to-do another program left in the folder is not listed.
    TestSupport::writeFile(LinuxCalendarActions::remindersFolder() + "/Reminders/done.ics",
                           "BEGIN:VCALENDAR\nBEGIN:VTODO\nUID:done\nSUMMARY:Done already\n"
                           "DUE:20000101T000000Z\nSTATUS:COMPLETED\nEND:VTODO\nEND:VCALENDAR\n");

    // Of six to-dos only two are listed: the overdue one and the one for 23:59 tonight. The comma,
    // semicolon and backslash in the title have special meaning in iCalendar files, so this also
    // shows that they survive being written and read back.
    EXPECT_EQ(runTool(tasks, "reminders_list_today", "{}").text,
              "Late, overdue; \\ still (due " + scriptDate(dayFromToday(-1, "T18:30")) + ")\n" +
                  "Tonight (due " + scriptDate(today("T23:59")) + ")\n");

    const QString folder = LinuxCalendarActions::remindersFolder();
    QStringList collections = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Naming a list that does not exist yet creates its folder; entries without one go to
    // "Reminders".
    EXPECT_EQ(collections, (QStringList{"Errands", "Reminders"}));
    EXPECT_EQ(TestSupport::readFile(folder + "/Errands/displayname"), QByteArray("Errands"));
    // Four of the five added to-dos plus the completed one written by hand; the fifth went to
    // "Errands".
    EXPECT_EQ(icsFiles(folder + "/Reminders").size(), 5);
}

TEST(ToolExecutor, RemindersAreICalendarFilesOtherToolsCanRead) {
    MacTaskCenter tasks;
    ASSERT_TRUE(
        runTool(tasks, "reminders_add", R"({"title": "Buy milk, eggs", "due": "2031-05-06T07:45"})")
            .ok);
    const QStringList files = icsFiles(LinuxCalendarActions::remindersFolder());
    // Needed before files.first(), which must not be called on an empty list.
    ASSERT_EQ(files.size(), 1);
    const QByteArray text =
        TestSupport::readFile(LinuxCalendarActions::remindersFolder() + u'/' + files.first());
    // iCalendar lines end in CR LF, and a comma inside a text value is preceded by a backslash;
    // other programs rely on both.
    EXPECT_TRUE(text.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"));
    EXPECT_TRUE(text.contains("\r\nSUMMARY:Buy milk\\, eggs\r\n"));
    EXPECT_TRUE(text.contains("\r\nSTATUS:NEEDS-ACTION\r\n"));
    const auto item = ICalendarFormat::read(text);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->kind, CalendarItem::Kind::Todo);
    // The file is named after the item's UID, so the file of an item can be found by its id.
    EXPECT_EQ(files.first(), "Reminders/" + item->uid + ".ics");
    // The due time comes back as the same local time that was passed in, with no shift between
    // zones.
    EXPECT_EQ(item->due, QDateTime(QDate(2031, 5, 6), QTime(7, 45)));
}

TEST(ToolExecutor, TodaysEventsComeFromEveryCalendar) {
    MacTaskCenter tasks;
    const QString calendars = LinuxCalendarActions::calendarFolder();
    // A calendar another program set up, with an event written the way it writes them.
    TestSupport::writeFile(calendars + "/aaa-personal/displayname", "Personal");
    // The form 20310506T071500 carries no zone mark and is meant as local time, so the event falls
    // on today wherever the test runs.
    const QByteArray foreignStart = QDate::currentDate().toString("yyyyMMdd").toUtf8() + "T071500";
    TestSupport::writeFile(calendars + "/aaa-personal/foreign.ics",
                           "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:foreign-1\r\n"
                           "SUMMARY:Yoga\\, then\r\n  breakfast\r\nDTSTART:" +
                               foreignStart +
                               "\r\nDURATION:PT1H\r\nBEGIN:VALARM\r\n"
                               "DESCRIPTION:alarm text\r\nEND:VALARM\r\nEND:VEVENT\r\n"
                               "END:VCALENDAR\r\n");
    // One that was called off is not on today's list.
    TestSupport::writeFile(calendars + "/aaa-personal/cancelled.ics",
                           "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:foreign-2\nSUMMARY:Dentist\n"
                           "STATUS:CANCELLED\nDTSTART:" +
                               foreignStart + "\nEND:VEVENT\nEND:VCALENDAR\n");

    EXPECT_EQ(runTool(tasks, "calendar_add_event",
                      R"({"title": "Review", "start": ")" + today("T14:00").toUtf8() +
                          R"(", "calendar": "Work"})")
                  .text,
              "Review on " + scriptDate(today("T14:00")) + " in Work");
    // Without a calendar named, the first writable one takes the event.
    EXPECT_EQ(runTool(tasks, "calendar_add_event",
                      R"({"title": "Lunch", "start": ")" + today("T12:30").toUtf8() + "\"}")
                  .text,
              "Lunch on " + scriptDate(today("T12:30")) + " in Personal");
    // Midnight tomorrow is the first moment that no longer belongs to today, so this event must be
    // missing from the list below.
    EXPECT_TRUE(runTool(tasks, "calendar_add_event",
                        R"({"title": "Tomorrow", "start": ")" + dayFromToday(1, "T00:00").toUtf8() +
                            R"(", "calendar": "work"})")
                    .ok);

    // Sorted by start time across calendars, although Review was added before Lunch. In the first
    // title the line break and one blank after it are the fold and vanish; the second blank
    // belongs to the text. The text of the alarm nested in that event does not get into the list.
    EXPECT_EQ(runTool(tasks, "calendar_list_today", "{}").text,
              QString("Yoga, then breakfast at 7:15:00 AM [Personal]\n"
                      "Lunch at 12:30:00 PM [Personal]\n"
                      "Review at 2:00:00 PM [Work]\n"));
    EXPECT_EQ(icsFiles(calendars + "/Work").size(), 2); // "work" is the same calendar
}

TEST(ToolExecutor, EventTimesAndCalendarNamesStayInTheirPlace) {
    MacTaskCenter tasks;
    // The calendar name tries to climb out of the calendars folder, and the two minutes are below
    // the shortest length an event gets.
    ASSERT_TRUE(runTool(tasks, "calendar_add_event",
                        R"({"title": "Long", "start": "2031-05-06T10:00", "duration_minutes": 2,
                            "calendar": "../../outside"})")
                    .ok);
    const QString calendars = LinuxCalendarActions::calendarFolder();
    const QStringList files = icsFiles(calendars);
    ASSERT_EQ(files.size(), 1);
    // The leading dots are dropped and each slash becomes an underscore, so "../../outside" turns
    // into the single folder "_.._outside". The name as given survives in the displayname file.
    EXPECT_TRUE(files.first().startsWith("_.._outside/")) << files.first().toStdString();
    EXPECT_EQ(TestSupport::readFile(calendars + "/_.._outside/displayname"),
              QByteArray("../../outside"));
    const auto item =
        ICalendarFormat::read(TestSupport::readFile(calendars + u'/' + files.first()));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->start, QDateTime(QDate(2031, 5, 6), QTime(10, 0)));
    EXPECT_EQ(item->end, QDateTime(QDate(2031, 5, 6), QTime(10, 5))); // at least five minutes
}

TEST(ToolExecutor, HostileNamesWriteOnlyInsideTheirFolders) {
    MacTaskCenter tasks;
    struct Case {
        QString tool;
        QByteArray arguments;
        QString folder;
        qsizetype depth; // folders between the folder and the file written
    };
    const QString notes = NotesFolder::defaultDir();
    const QString reminders = LinuxCalendarActions::remindersFolder();
    const QString calendars = LinuxCalendarActions::calendarFolder();
    const std::vector<Case> cases = {
        {"notes_create", R"({"title": "../../escaped\ud800", "body": "x"})", notes, 0},
        {"notes_create", R"({"title": "\udc00/../../escaped", "body": "x"})", notes, 0},
        {"notes_create", R"({"title": "..\\..\\escaped\ud800", "body": "x"})", notes, 0},
        {"reminders_add", R"({"title": "t", "list": "../../../escaped\ud800"})", reminders, 1},
        {"calendar_add_event",
         R"({"title": "t", "start": "2031-05-06T10:00", "calendar": "../../escaped\udc00"})",
         calendars, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.toStdString());
        // Taken anew for each row, so that only the files of this one call are left after the
        // subtraction.
        const QSet<QString> before = homeFiles();
        EXPECT_TRUE(runTool(tasks, c.tool, c.arguments).ok);
        // Whatever else the run touched (the sound server's cookie), what the name made lies in
        // its folder.
        QStringList made = (homeFiles() - before).values();
        // Every name in the table holds "escaped", and a collection's folder carries it too, so
        // the files inside that folder match by their path.
        made = made.filter("escaped");
        // Without this, a call that wrote nothing would pass, because the loop below would have no
        // file to check.
        EXPECT_FALSE(made.isEmpty());
        for (const QString &file : made) {
            // A path outside the folder becomes relative with a leading "..", which is what the
            // next check looks for. The number of slashes then gives the depth.
            const QString inside = QDir(c.folder).relativeFilePath(file);
            EXPECT_FALSE(inside.startsWith("..")) << file.toStdString();
            EXPECT_LE(inside.count(u'/'), c.depth) << file.toStdString();
        }
    }
}

TEST(ToolExecutor, NotesAreMarkdownFilesInTheNotesFolder) {
    MacTaskCenter tasks;
    const QString folder = NotesFolder::defaultDir();
    // An empty notes folder is no failure: the answer is an empty text with ok set.
    EXPECT_EQ(runTool(tasks, "notes_list_recent", "{}"), (MacActionResult{"", true, {}}));
    EXPECT_EQ(runTool(tasks, "notes_create", R"({"title": "Groceries", "body": "oat milk\n<b>"})"),
              (MacActionResult{"Groceries", true, {}}));
    // A title already in use gets a number instead of overwriting the earlier note.
    EXPECT_EQ(runTool(tasks, "notes_create", R"({"title": "Groceries", "body": "again"})").text,
              QString("Groceries 2"));
    EXPECT_EQ(runTool(tasks, "notes_create", R"({"body": "untitled"})").text,
              QString("Nalia note"));
    EXPECT_TRUE(QFile::exists(folder + "/Nalia note.md"));

    // Most recently changed first: make the order plain whatever the clock's resolution.
    const QDateTime now = QDateTime::currentDateTime();
    const std::vector<std::pair<const char *, int>> ages = {
        {"Groceries.md", 30}, {"Groceries 2.md", 20}, {"Nalia note.md", 10}};
    for (const auto &[file, seconds] : ages) {
        QFile note(folder + u'/' + QString::fromUtf8(file));
        // Qt sets a file time only through an open file, so the note is opened although its text
        // stays as it is.
        ASSERT_TRUE(note.open(QIODevice::ReadWrite));
        note.setFileTime(now.addSecs(-seconds), QFileDevice::FileModificationTime);
    }
    // The count cuts the list after the two youngest notes, aged 10 and 20 seconds; Groceries,
    // aged 30, drops out.
    EXPECT_EQ(runTool(tasks, "notes_list_recent", R"({"count": 2})").text,
              QString("Nalia note\nGroceries 2\n"));

    // "grocer" is part of two names, and the more recently changed note, Groceries 2, is the one
    // that takes the text.
    EXPECT_EQ(runTool(tasks, "notes_append", R"({"title": "grocer", "text": "bread & <jam>"})"),
              (MacActionResult{"Appended to: Groceries 2", true, {}}));
    // The first line is the note's name and the rest its content, whose heading keeps the title as
    // given, without the 2. Appended text follows after a blank line, with & and < left as typed.
    EXPECT_EQ(runTool(tasks, "notes_read", R"({"title": "GROCERIES 2"})").text,
              QString("Groceries 2\nGroceries\n\nagain\n\n*Captured by Nalia*\n\nbread & <jam>"));
    // The word stands only in the body of the note, so the search looks beyond names, and it
    // ignores case.
    EXPECT_EQ(runTool(tasks, "notes_search", R"({"query": "OAT"})").text,
              QString("Groceries — Groceries\n\noat milk\n<b>\n\n*Captured by Nalia*\n"));
    EXPECT_EQ(runTool(tasks, "notes_search", R"({"query": "kumquat"})").text,
              QString("No notes found."));

    // Both tools get the same arguments. A title that matches nothing is a failure here, whereas a
    // search without hits above is an ordinary answer.
    for (const char *tool : {"notes_read", "notes_append"}) {
        EXPECT_EQ(runTool(tasks, tool, R"({"title": "Holiday plans", "text": "x"})"),
                  (MacActionResult{"No matching note found.", false, {}}));
        EXPECT_EQ(tasks.recentTasks().first().icon, QString("exclamationmark.triangle"));
    }
}

TEST(ToolExecutor, NoteSearchListsAtMostEightAndCutsTheirText) {
    MacTaskCenter tasks;
    // Ten notes exceed the limit of eight, and bodies of 200 characters make each text longer than
    // the 120 that are shown.
    for (int n = 1; n <= 10; ++n)
        ASSERT_TRUE(runTool(tasks, "notes_create",
                            "{\"title\": \"Idea " + QByteArray::number(n) + "\", \"body\": \"" +
                                QByteArray(200, 'z') + "\"}")
                        .ok);
    // Each listed note: its name, " — ", its first 120 characters and a line feed.
    const QString listing = runTool(tasks, "notes_search", R"({"query": "idea"})").text;
    // Only the start of an entry has the name followed by a dash; the heading inside the note's
    // text repeats the name without one and is not counted.
    static const QRegularExpression entry(QStringLiteral("^(Idea \\d+) — "),
                                          QRegularExpression::MultilineOption);
    qsizetype expectedLength = 0;
    int entries = 0;
    // Summed per entry because names differ in length: "Idea 1" gives 6 + 3 + 120 + 1 = 130 and
    // "Idea 10" gives 131. This way it does not matter which eight of the ten are listed.
    for (auto it = entry.globalMatch(listing); it.hasNext(); ++entries)
        expectedLength += it.next().captured(1).size() + 3 + 120 + 1;
    EXPECT_EQ(entries, 8);
    EXPECT_EQ(listing.size(), expectedLength);
}
