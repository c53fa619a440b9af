#include "diagnostics/DiagnosticReports.h"
#include "diagnostics/LaunchModes.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(LaunchFlags, TakeTheValuesAfterTheFirstOccurrenceOnly) {
    const QStringList args{"nalia", "--macaction", "out", "tool", "{}", "--macaction"};
    EXPECT_EQ(LaunchModes::flagValues(args, "--macaction", 3), (QStringList{"out", "tool", "{}"}));
    EXPECT_EQ(LaunchModes::flagValues(args, "--macaction", 5), std::nullopt)
        << "a later occurrence is not looked at";
    EXPECT_EQ(LaunchModes::flagValues({"nalia", "--tooltest", "out"}, "--tooltest", 2),
              std::nullopt);
    EXPECT_EQ(LaunchModes::flagValues({"nalia", "--tooltest=out", "x", "y"}, "--tooltest", 2),
              std::nullopt)
        << "flags are whole arguments";
    EXPECT_EQ(LaunchModes::flagValues({"nalia", "--tooltest", "-", "--x"}, "--tooltest", 2),
              (QStringList{"-", "--x"}));
}

TEST(LaunchFlags, ChooseOneModeInTheirOrder) {
    using LaunchModes::Launch;
    using LaunchModes::Mode;
    const std::vector<std::pair<QStringList, std::optional<Launch>>> cases = {
        {{"nalia"}, std::nullopt},
        {{"nalia", "--tooltest", "out", "go", "--featuretest"}, Launch{Mode::featureTest, {}}},
        {{"nalia", "--featuretest", "--selftest"}, std::nullopt},
        {{"nalia", "--macaction", "o", "t", "{}", "--tooltest", "out", "go"},
         Launch{Mode::toolTest, {"out", "go"}}},
        {{"nalia", "--macaction", "o", "t", "{}", "--tooltest", "out"},
         Launch{Mode::macAction, {"o", "t", "{}"}}},
        {{"nalia", "--macaction", "o", "t"}, std::nullopt},
        {{"nalia", "--tooltest", "out", "go", "--snapshot", "s.png", "0.4"},
         Launch{Mode::snapshot, {"s.png", "0.4"}}},
        {{"nalia", "--snapshot", "s.png"}, std::nullopt},
        {{"nalia", "--selftest", "--snapshot", "s.png", "0.4"}, std::nullopt},
    };
    for (const auto &[arguments, launch] : cases)
        EXPECT_EQ(LaunchModes::chosenMode(arguments), launch) << arguments.join(' ').toStdString();
}

TEST(DiagnosticReports, ArgumentRecordIsTheObjectOrEmpty) {
    EXPECT_EQ(DiagnosticReports::argumentRecord(R"({"level":37,"on":true})"),
              (QJsonObject{{"level", 37}, {"on", true}}));
    for (const char *notAnObject : {"[1]", "37", "{level:37}", "", "\"x\""})
        EXPECT_TRUE(DiagnosticReports::argumentRecord(notAnObject).isEmpty()) << notAnObject;
}

TEST(DiagnosticReports, WordReportsLineByLine) {
    EXPECT_EQ(DiagnosticReports::macActionReport(
                  "notes_read", {"macOS blocked Nalia.", false, QStringLiteral("Notes")}),
              "notes_read ok=false denied=Notes\nmacOS blocked Nalia.\n");
    EXPECT_EQ(DiagnosticReports::macActionReport("open_app", {"Opened Files.", true, {}}),
              "open_app ok=true denied=-\nOpened Files.\n");
    EXPECT_EQ(DiagnosticReports::toolTestReport("go", {"a", "b"}, {"Notes", "Notes"}, "m: x"),
              "REQUEST: go\nRESULTS:\na\nb\nDENIED: [\"Notes\", \"Notes\"]\nERR: m: x\n");
    EXPECT_EQ(DiagnosticReports::toolTestReport("go", {}, {}, {}),
              "REQUEST: go\nRESULTS:\n\nDENIED: []\nERR: \n");
}

TEST(DiagnosticReports, WritesWholeFilesAndDropsWhatCannotBeWritten) {
    const QString path = TestSupport::homeDir() + "/report.txt";
    TestSupport::writeFile(path, "an older and much longer report\n");
    EXPECT_TRUE(DiagnosticReports::write(path, "Café\n"));
    EXPECT_EQ(TestSupport::readFile(path), "Café\n");
    EXPECT_FALSE(DiagnosticReports::write(TestSupport::homeDir() + "/missing/dir/r.txt", "x"));
}
