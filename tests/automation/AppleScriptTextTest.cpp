/*
 * Covers the text side of the macOS automation: building scripts from actions, reading back what
 * osascript printed, turning date texts into script lines, and running shell commands. The script
 * tests compare generated text without running it, while the command test starts real processes
 * through /bin/sh. Failures appear as an empty optional or as an outcome with an error code,
 * depending on the layer.
 */
#include "automation/applescript/AppleScriptText.h"
#include "automation/DateTexts.h"
#include "automation/MacControlHelpers.h"
#include "automation/MacShell.h"
#include "automation/SystemActions.h"
#include "automation/applescript/AppleScriptHost.h"
#include "support/TestSupport.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using TestSupport::await;

// The order matters because escaping a quote adds a backslash. For the two characters \" the right
// order gives \\\" while the reverse gives \\\\" whose bare quote would end the AppleScript
// string.
TEST(AppleScriptText, EscapesBackslashesFirstThenQuotes) {
    EXPECT_EQ(AppleScriptText::escape(QStringLiteral(R"(say "hi" \ bye)")),
              QString(R"(say \"hi\" \\ bye)"));
    EXPECT_EQ(AppleScriptText::escape(QStringLiteral("\\\"")), QString("\\\\\\\""));
    EXPECT_EQ(AppleScriptText::escape(QStringLiteral("line\nfeed & <b>")),
              QString("line\nfeed & <b>"));
}

TEST(AppleScriptText, WrapsBodiesByAddressing) {
    const QString body = QStringLiteral("pause\ndelay 0.4");
    EXPECT_EQ(AppleScriptText::script(ActionAddressing::Plain, QStringLiteral("Music"), body),
              body);
    EXPECT_EQ(AppleScriptText::script(ActionAddressing::Tell, QStringLiteral("Music"), body),
              QString("tell application \"Music\"\npause\ndelay 0.4\nend tell"));
    // The helper handlers stand ahead of the tell block, and the body reaches them with "my",
    // since inside the block a call would otherwise be sent to the application. Here cap(20) would
    // return 8, and cut keeps its number between 1 and 120.
    EXPECT_EQ(AppleScriptText::script(ActionAddressing::TellWithHelpers, QStringLiteral("Notes"),
                                      QStringLiteral("return my cap(20)")),
              QString("on cap(n)\nif n > 8 then return 8\nreturn n\nend cap\n"
                      "on cut(n)\nif n > 120 then return 120\nif n < 1 then return 1\nreturn n\n"
                      "end cut\n"
                      "tell application \"Notes\"\nreturn my cap(20)\nend tell"));
}

TEST(AppleScriptText, SystemActionsRenderToTheirScripts) {
    const AppleScriptHost host;
    // The placeholder turns a missing script into a readable mismatch.
    const auto plain = [&](const DesktopAction &action) {
        return host.scriptFor(action, ActionAddressing::Plain).value_or(QStringLiteral("<none>"));
    };
    EXPECT_EQ(plain(SystemActions::outputVolume()),
              QString("output volume of (get volume settings)"));
    EXPECT_EQ(plain(SystemActions::setOutputVolume(40)), QString("set volume output volume 40"));
    EXPECT_EQ(plain(SystemActions::darkMode()),
              QString("tell application \"System Events\" to tell appearance preferences to get "
                      "dark mode"));
    EXPECT_EQ(plain(SystemActions::setDarkMode(false)),
              QString("tell application \"System Events\" to tell appearance preferences to set "
                      "dark mode to false"));
    // A verb the host does not know yields no script at all, which callers can tell apart from an
    // empty one.
    EXPECT_EQ(host.scriptFor({QStringLiteral("Safari"), QStringLiteral("safari.unknown"), {}},
                             ActionAddressing::Tell),
              std::nullopt);
}

TEST(AppleScriptText, ReadsWhatOsascriptReported) {
    struct Case {
        ChildProcessResult run;
        DesktopOutcome expected;
    };
    const auto finished = [](int exitCode, QByteArray out, QByteArray err) {
        ChildProcessResult run;
        run.started = true;
        run.exitCode = exitCode;
        run.standardOutput = std::move(out);
        run.standardError = std::move(err);
        return run;
    };
    // On success the trailing newline is removed and empty output still counts as success. On
    // failure the number in the closing parentheses becomes the code and the text after "execution
    // error:" the message, so "(-1728)" gives -1728. Without a number the code is -1 and the text
    // is kept whole; with no error text, or for a default-constructed result, a general message
    // stands in.
    const std::vector<Case> cases = {
        {finished(0, "playing\n", ""), DesktopOutcome::success("playing")},
        {finished(0, "", ""), DesktopOutcome::success("")},
        {finished(1, "", "0:30: execution error: Music got an error: Can’t get track 1. (-1728)\n"),
         DesktopOutcome::error(-1728, "Music got an error: Can’t get track 1.")},
        {finished(1, "",
                  "4:10: execution error: Not authorized to send Apple events to Notes. "
                  "(-1743)\n"),
         DesktopOutcome::error(-1743, "Not authorized to send Apple events to Notes.")},
        {finished(1, "", "something odd"), DesktopOutcome::error(-1, "something odd")},
        {finished(1, "", ""), DesktopOutcome::error(-1, "AppleScript error")},
        {ChildProcessResult{}, DesktopOutcome::error(-1, "AppleScript error")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AppleScriptHost::outcomeOf(c.run), c.expected)
            << c.run.standardError.toStdString();
}

TEST(AppleScriptText, DateScriptTable) {
    // The day is set to 1 before year and month because AppleScript rolls over impossible dates:
    // on the 31st, changing the month to February would land in March. The real day comes last,
    // and a date without a time means midnight.
    const QString dayOnly = QStringLiteral("set d to current date\nset day of d to 1\n"
                                           "set year of d to 2025\nset month of d to 3\n"
                                           "set day of d to 14\nset time of d to 0");
    EXPECT_EQ(MacControl::dateScript(QStringLiteral("2025-03-14"), QStringLiteral("d")), dayOnly);

    struct Case {
        const char *text;
        std::optional<int> seconds; // nothing: the text is refused
    };
    // The time is given as seconds since midnight: 09:30 is 9 * 3600 + 30 * 60 = 34200, and the 59
    // seconds are dropped. A "T" or a space may separate date and time, but dotted, slashed and
    // spoken dates are refused.
    const std::vector<Case> cases = {
        {"2025-03-14T09:30:59", 9 * 3600 + 30 * 60}, // seconds dropped
        {"2025-03-14T09:30", 9 * 3600 + 30 * 60},
        {"2025-03-14 18:05", 18 * 3600 + 5 * 60},
        {"14.03.2025", std::nullopt},
        {"03/14/2025 10:00", std::nullopt},
        {"tomorrow", std::nullopt},
    };
    for (const Case &c : cases) {
        const auto lines = MacControl::dateScript(QString::fromLatin1(c.text), QStringLiteral("d"));
        // Asserted because the optional is dereferenced below.
        ASSERT_EQ(lines.has_value(), c.seconds.has_value()) << c.text;
        if (c.seconds) {
            EXPECT_TRUE(
                lines->endsWith(QStringLiteral("set time of d to ") + QString::number(*c.seconds)))
                << c.text;
        }
    }
}

TEST(AppleScriptText, OffsetTimesBecomeLocalWallClock) {
    // 14:00 at +02:00 is 12:00 UTC. The expectation is converted to local time as well, so the
    // test holds in whatever zone the machine uses.
    const QDateTime utcMoment(QDate(2025, 7, 1), QTime(12, 0), QTimeZone::utc());
    const QDateTime local = utcMoment.toLocalTime();
    const auto lines = MacControl::dateScript(QStringLiteral("2025-07-01T14:00:00+02:00"),
                                              QStringLiteral("start"));
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, AppleScriptText::dateLines(local, QStringLiteral("start")));
    // The same moment written with "Z" must give the same local time.
    EXPECT_EQ(DateTexts::parseLocal(QStringLiteral("2025-07-01T12:00:00Z")), local);
}

// The 45 seconds are cut off, not rounded. The date and time take sixteen characters, which is the
// length kept below to drop the weekday before reading the text back.
TEST(AppleScriptText, PlannerTimeIsLocalToTheMinuteWithTheWeekday) {
    const QDateTime moment(QDate(2025, 3, 4), QTime(10, 30, 45));
    EXPECT_EQ(DateTexts::localString(moment), QString("2025-03-04T10:30 (Tuesday)"));
    // The planner's form reads back through the date reader.
    EXPECT_TRUE(DateTexts::parseLocal(DateTexts::localString(moment).left(16)));
}

// Output is trimmed and kept even with exit status 1; only a command that cannot start, runs out
// of time or prints undecodable bytes gives nothing.
TEST(MacShell, CommandOutputIsKeptWhateverTheExitStatus) {
    const QStringList failing = {QStringLiteral("-c"),
                                 QStringLiteral("printf '  partial \\n'; exit 1")};
    EXPECT_EQ(await(MacShell::runCommand(QStringLiteral("/bin/sh"), failing)), QString("partial"));
    EXPECT_EQ(await(MacShell::runCommand(QStringLiteral("/nonexistent/tool"), {})), std::nullopt);

    const QStringList slow = {QStringLiteral("-c"), QStringLiteral("sleep 5; echo late")};
    // The limit of 300 ms passes long before the five-second sleep ends, so "late" is never
    // returned.
    EXPECT_EQ(await(MacShell::runCommand(QStringLiteral("/bin/sh"), slow,
                                         std::chrono::milliseconds(300))),
              std::nullopt);

    // The octal escapes make the bytes FF and FE, which are not valid UTF-8.
    const QStringList binary = {QStringLiteral("-c"), QStringLiteral("printf '\\377\\376'")};
    EXPECT_EQ(await(MacShell::runCommand(QStringLiteral("/bin/sh"), binary)), std::nullopt);
}

// The second argument decides whether a non-zero exit discards the output: true drops it, false
// keeps the trimmed text.
TEST(MacShell, ScriptOutputCountsOnlyOnSuccess) {
    ChildProcessResult run;
    run.started = true;
    run.exitCode = 1;
    run.standardOutput = "printed anyway\n";
    EXPECT_EQ(MacShell::outputOf(run, true), std::nullopt);
    EXPECT_EQ(MacShell::outputOf(run, false), QString("printed anyway"));
}
