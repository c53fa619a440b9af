/*
 * Checks how a launch's arguments become at most one mode per phase, and how results become report
 * text and files. The launch cases hand argument lists straight to LaunchModes, first for a single
 * flag and then for the choice between several. The report cases compare exact text, so a changed
 * space or line end fails them. The last case writes below the test home folder.
 */
#include "diagnostics/DiagnosticReports.h"
#include "diagnostics/LaunchModes.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(LaunchFlags, TakeTheValuesAfterTheFirstOccurrenceOnly) {
    const QStringList args{"nalia", "--macaction", "out", "tool", "{}", "--macaction"};
    // The flag stands at index 1 with four arguments after it: asking for 3 takes the next three
    // and leaves the rest, while asking for 5 gives nullopt instead of a shorter list.
    EXPECT_EQ(LaunchModes::flagValues(args, "--macaction", 3), (QStringList{"out", "tool", "{}"}));
    EXPECT_EQ(LaunchModes::flagValues(args, "--macaction", 5), std::nullopt)
        << "a later occurrence is not looked at";
    EXPECT_EQ(LaunchModes::flagValues({"nalia", "--tooltest", "out"}, "--tooltest", 2),
              std::nullopt);
    EXPECT_EQ(LaunchModes::flagValues({"nalia", "--tooltest=out", "x", "y"}, "--tooltest", 2),
              std::nullopt)
        << "flags are whole arguments";
    // Values are taken unread, so "-" and "--x" count even though they look like flags.
    EXPECT_EQ(LaunchModes::flagValues({"nalia", "--tooltest", "-", "--x"}, "--tooltest", 2),
              (QStringList{"-", "--x"}));
}

TEST(LaunchFlags, ChooseOneModeInEachPhaseInTheirOrder) {
    using LaunchModes::Launch;
    using LaunchModes::Mode;
    using LaunchModes::Phase;
    struct Row {
        QStringList arguments;
        // An empty optional means that no mode runs in that phase. The three are independent, so
        // one command line can fill more than one of them.
        std::optional<Launch> before, after, withWindow;
    };
    // Rank within a phase decides, not position: "--featuretest --selftest" gives selfTest. A flag
    // short of its values drops out and leaves room for the next, as "--tooltest r1" does for
    // speakTest. For the icon test "-x" counts towards the two values needed but is not passed on:
    // "out -x" gives {"out"}, while "out" alone gives no mode. In the row with both shots each
    // flag wins its own phase, and uiShot takes "--settingsshot" as its second value.
    const Row rows[] = {
        {{"nalia"}, {}, {}, {}},
        {{"nalia", "--featuretest", "--selftest"}, Launch{Mode::selfTest, {}}, {}, {}},
        {{"nalia", "--snapshot", "o.png", "0.4", "--featuretest"},
         Launch{Mode::featureTest, {}},
         {},
         {}},
        {{"nalia", "wide", "--snapshot", "o.png", "x"},
         Launch{Mode::snapshot, {"o.png", "x"}},
         {},
         {}},
        {{"nalia", "--snapshot", "o.png"}, {}, {}, {}},
        {{"nalia", "--tooltest", "r1", "hi", "--speaktest", "r2", "system"},
         {},
         Launch{Mode::toolTest, {"r1", "hi"}},
         {}},
        {{"nalia", "--speaktest", "r2", "system", "--tooltest", "r1"},
         {},
         Launch{Mode::speakTest, {"r2", "system"}},
         {}},
        {{"nalia", "--macaction", "r.txt", "no_such_tool", "[1]", "--snapshot", "o.png"},
         {},
         Launch{Mode::macAction, {"r.txt", "no_such_tool", "[1]"}},
         {}},
        {{"nalia", "--macaction", "o", "t"}, {}, {}, {}},
        {{"nalia", "--appicontest", "out", "ruby", "-x", "gold"},
         {},
         Launch{Mode::appIconTest, {"out", "ruby", "gold"}},
         {}},
        {{"nalia", "--appicontest", "out", "-x"}, {}, Launch{Mode::appIconTest, {"out"}}, {}},
        {{"nalia", "--appicontest", "out"}, {}, {}, {}},
        {{"nalia", "--settingsshot", "s.png"}, {}, Launch{Mode::settingsShot, {"s.png"}}, {}},
        {{"nalia", "--uishot", "u.png", "--settingsshot", "s.png", "voice", "light"},
         {},
         Launch{Mode::settingsShot, {"s.png", "voice", "light"}},
         Launch{Mode::uiShot, {"u.png", "--settingsshot"}}},
        {{"nalia", "--lipsynctest", "l.txt", "--macaction", "o", "t", "{}"},
         {},
         Launch{Mode::lipSyncTest, {"l.txt"}},
         {}},
        {{"nalia", "--uishot", "u.png", "chat"}, {}, {}, Launch{Mode::uiShot, {"u.png", "chat"}}},
        {{"nalia", "--uishot"}, {}, {}, {}},
    };
    for (const Row &row : rows) {
        // The same four checks run for every row, so the trace names the command line that failed.
        SCOPED_TRACE(row.arguments.join(' ').toStdString());
        EXPECT_EQ(LaunchModes::chosenMode(row.arguments, Phase::beforeSetUp), row.before);
        EXPECT_EQ(LaunchModes::chosenMode(row.arguments, Phase::afterSetUp), row.after);
        EXPECT_EQ(LaunchModes::chosenMode(row.arguments, Phase::withWindow), row.withWindow);
        // Asking for a mode must agree with the choices: true exactly when at least one phase has
        // a launch.
        EXPECT_EQ(LaunchModes::asksForMode(row.arguments),
                  row.before || row.after || row.withWindow);
    }
}

TEST(DiagnosticReports, ArgumentRecordIsTheObjectOrEmpty) {
    EXPECT_EQ(DiagnosticReports::argumentRecord(R"({"level":37,"on":true})"),
              (QJsonObject{{"level", 37}, {"on", true}}));
    // An array, a number, an unquoted key, no text and a bare string all end as the same empty
    // object, so the result alone does not tell bad input from "{}".
    for (const char *notAnObject : {"[1]", "37", "{level:37}", "", "\"x\""})
        EXPECT_TRUE(DiagnosticReports::argumentRecord(notAnObject).isEmpty()) << notAnObject;
}

TEST(DiagnosticReports, WordReportsLineByLine) {
    // The third value names what was denied; when it is empty, as in the next check, a "-" keeps
    // its place.
    EXPECT_EQ(DiagnosticReports::macActionReport(
                  "notes_read", {"macOS blocked Nalia.", false, QStringLiteral("Notes")}),
              "notes_read ok=false denied=Notes\nmacOS blocked Nalia.\n");
    EXPECT_EQ(DiagnosticReports::macActionReport("open_app", {"Opened Files.", true, {}}),
              "open_app ok=true denied=-\nOpened Files.\n");
    // Results go one to a line, and a name denied twice is listed twice.
    EXPECT_EQ(DiagnosticReports::toolTestReport("go", {"a", "b"}, {"Notes", "Notes"}, "m: x"),
              "REQUEST: go\nRESULTS:\na\nb\nDENIED: [\"Notes\", \"Notes\"]\nERR: m: x\n");
    // Without results one blank line remains under RESULTS, and the DENIED and ERR lines are still
    // written.
    EXPECT_EQ(DiagnosticReports::toolTestReport("go", {}, {}, {}),
              "REQUEST: go\nRESULTS:\n\nDENIED: []\nERR: \n");
}

TEST(DiagnosticReports, WritesWholeFilesAndDropsWhatCannotBeWritten) {
    const QString path = TestSupport::homeDir() + "/report.txt";
    // The older text is longer than the new one, so any part of it left in place would show up in
    // the comparison.
    TestSupport::writeFile(path, "an older and much longer report\n");
    EXPECT_TRUE(DiagnosticReports::write(path, "Café\n"));
    EXPECT_EQ(TestSupport::readFile(path), "Café\n");
    // Missing parent folders make the write return false.
    EXPECT_FALSE(DiagnosticReports::write(TestSupport::homeDir() + "/missing/dir/r.txt", "x"));
}
