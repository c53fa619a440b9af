/*
 * Checks the desktop tools by the AppleScript they would run, without needing a Mac. Each case
 * goes through executeTool, which installs a fresh ScriptRecorder as the host, runs
 * MacControl::execute and returns the result, the recorded scripts and the newest task entry. The
 * tests cover the scripts built from good arguments, the limits applied to numbers, refusals that
 * must send nothing, and the way the host's answer becomes the text returned and logged. The host
 * must be installed before the tool runs, because execute takes no host of its own.
 */
#include "ActionResultPrinter.h"
#include "automation/DesktopHost.h"
#include "automation/MacControl.h"
#include "automation/MacControlTools.h"
#include "automation/MacTaskCenter.h"
#include "automation/SystemActions.h"
#include "automation/applescript/AppleScriptHost.h"
#include "platform/PlatformWords.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using TestSupport::await;

namespace {

// Renders every action the executor sends to the script the macOS host would run, keeps it,
// and answers with one chosen outcome. The task centre's own readings of the system figures
// are answered as well but not kept.
class ScriptRecorder : public DesktopHost {
public:
    explicit ScriptRecorder(DesktopOutcome answer)
        : m_answer(std::move(answer)) {}

    QCoro::Task<DesktopOutcome> perform(DesktopAction action,
                                        ActionAddressing addressing) override {
        // Without this branch the readings would join the recorded scripts, and the tests that
        // expect exactly one script or none would fail.
        if (action.verb == SystemActions::outputVolumeVerb ||
            action.verb == SystemActions::darkModeVerb)
            co_return DesktopOutcome::success(QStringLiteral("0"));
        // An action the renderer has no script for is still recorded, as a placeholder, so a test
        // that expects an empty list notices that something was sent.
        scripts.append(
            m_renderer.scriptFor(action, addressing).value_or(QStringLiteral("(no script)")));
        co_return m_answer;
    }
    QUrl automationSettingsUrl() const override { return {}; }

    QStringList scripts;

private:
    AppleScriptHost m_renderer;
    DesktopOutcome m_answer;
};

struct Execution {
    MacActionResult result;
    QStringList scripts;
    MacTaskItem logged;
};

// Runs one tool with a host that gives the same answer to each recorded action. The recorder and
// the task centre are new for each call, so the cases in a table cannot see each other's scripts
// or log entries. The default answer "ok" suits tests that look only at the script.
Execution
executeTool(const QString &name, const char *arguments,
            const DesktopOutcome &answer = DesktopOutcome::success(QStringLiteral("ok"))) {
    const auto recorder = std::make_shared<ScriptRecorder>(answer);
    MacControl::useHost(recorder);
    MacTaskCenter tasks;
    const QJsonObject args = QJsonDocument::fromJson(arguments).object();
    // The null MusicCenter makes the music tools send scripts for the Music app; ToolMusicTest.cpp
    // passes a real one, and the same tools drive the player instead.
    const MacActionResult result = await(MacControl::execute(name, args, nullptr, &tasks));
    EXPECT_EQ(tasks.recentTasks().size(), 1) << name.toStdString();
    // The size check above does not stop the function, and first() must not be called on an empty
    // list.
    return {result, recorder->scripts,
            tasks.recentTasks().isEmpty() ? MacTaskItem{} : tasks.recentTasks().first()};
}

// Puts line breaks between the parts and none after the last. The parts are read as UTF-8 because
// the scripts contain characters such as — and ≤.
QString lines(std::initializer_list<const char *> parts) {
    QStringList joined;
    for (const char *part : parts)
        joined.append(QString::fromUtf8(part));
    return joined.join(u'\n');
}

// Wraps the body in a tell block, so told("Music", {"pause"}) gives three lines. Nothing is
// escaped here: quotes expected inside an AppleScript string must already carry their backslashes.
QString told(const char *app, std::initializer_list<const char *> body) {
    return QStringLiteral("tell application \"") + QString::fromUtf8(app) + QStringLiteral("\"\n") +
           lines(body) + QStringLiteral("\nend tell");
}

// The handlers that notes_search puts in front of its tell block. cap holds the number of listed
// notes to 8, and cut keeps the excerpt length between 1 and 120, so 500 becomes 120 and 0 becomes
// 1. The final line break keeps "end cut" and the tell that follows on separate lines.
const QString listHelpers =
    lines({"on cap(n)", "if n > 8 then return 8", "return n", "end cap", "on cut(n)",
           "if n > 120 then return 120", "if n < 1 then return 1", "return n", "end cut"}) +
    u'\n';

// Sets d to 4 March 2026, 10:30; the time is in seconds since midnight, 10 × 3600 + 30 × 60 =
// 37800. The day goes to 1 before the year and month change, since a current day of 31 would spill
// over into the next month if the target month is shorter. The real day follows once the month is
// right.
const char *const dateLines20260304At1030[] = {"set d to current date", "set day of d to 1",
                                               "set year of d to 2026", "set month of d to 3",
                                               "set day of d to 4",     "set time of d to 37800"};

struct ScriptCase {
    const char *tool;
    const char *arguments;
    QString script;
};

} // namespace

// Several entries also pin how text is prepared for a script. The notes_create title is trimmed,
// and its &, < and > become HTML entities. A line break in a note's body becomes a br tag, while
// one in the title stays. Double quotes and backslashes get a backslash for AppleScript and are
// not turned into entities. A search text gets only the AppleScript escaping.
TEST(ToolScripts, EachToolSendsItsScript) {
    // A duration of "90" minutes gives 90 × 60 = 5400 seconds, while 2 is raised to 5 minutes, 300
    // seconds. A recent-notes count of 0 becomes 1. An unreadable due date such as "next tuesday"
    // is dropped and the reminder is still added. set_dark_mode without "on" inverts the current
    // mode. Today's reminders run up to second 86399, the last of the day, with no lower bound, so
    // overdue ones are included; today's events start at or after midnight and before the next
    // one.
    const std::vector<ScriptCase> cases = {
        {"music_control", R"({"action": "PAUSE"})",
         told(
             "Music",
             {"pause", "delay 0.4", "try",
              R"(return (player state as text) & " — " & (name of current track) & " by " & (artist of current track))",
              "on error", "return (player state as text)", "end try"})},
        {"music_now_playing", "{}",
         told(
             "Music",
             {R"(if player state is stopped then return "Apple Music is stopped.")",
              R"~(return (player state as text) & ": " & (name of current track) & " by " & (artist of current track) & " (" & (album of current track) & ")")~"})},
        {"music_set_volume", R"({"level": "75"})",
         told("Music", {"set sound volume to 75", R"(return "Music volume " & sound volume)"})},
        {"notes_create", R"({"title": " Tea & <cakes>\nlist ", "body": "a<b\nc \"q\" \\ x"})",
         told("Notes",
              {R"(set n to make new note with properties {body:"<h1>Tea &amp; &lt;cakes&gt;)"
               "\n"
               R"(list</h1><div>a&lt;b<br>c \"q\" \\ x</div>"})",
               "return name of n"})},
        {"notes_create", "{}",
         told("Notes",
              {R"(set n to make new note with properties {body:"<h1>Nalia note</h1><div></div>"})",
               "return name of n"})},
        {"notes_append", R"({"title": "Shop \"list\"", "text": "milk & eggs\nbread"})",
         told("Notes", {R"(set ms to (notes whose name contains "Shop \"list\""))",
                        R"(if (count of ms) is 0 then return "NOTFOUND")", "set n to item 1 of ms",
                        R"(set body of n to (body of n) & "<div>milk &amp; eggs<br>bread</div>")",
                        R"(return "Appended to: " & name of n)"})},
        {"notes_search", R"({"query": "a\\b"})",
         listHelpers +
             told(
                 "Notes",
                 {R"(set ms to (notes whose name contains "a\\b" or plaintext contains "a\\b"))",
                  R"(if (count of ms) is 0 then return "No notes found.")", R"(set out to "")",
                  "repeat with n in (items 1 thru (my cap(count of ms)) of ms)",
                  R"(set out to out & (name of n) & " — " & (text 1 thru (my cut(length of (plaintext of n))) of (plaintext of n)) & linefeed)",
                  "end repeat", R"(if out is "" then return "No notes found.")", "return out"})},
        {"notes_read", R"({"title": "Plans"})",
         told("Notes", {R"(set ms to (notes whose name contains "Plans"))",
                        R"(if (count of ms) is 0 then return "NOTFOUND")", "set n to item 1 of ms",
                        "return (name of n) & linefeed & (plaintext of n)"})},
        {"notes_list_recent", R"({"count": 0})",
         told("Notes",
              {R"(set out to "")", "set ns to notes", "set k to count of ns",
               "if k > 1 then set k to 1", "repeat with j from 1 to k",
               "set out to out & (name of item j of ns) & linefeed", "end repeat", "return out"})},
        {"safari_current_tab", "{}",
         told(
             "Safari",
             {R"(if (count of windows) is 0 then return "No Safari windows open.")",
              R"(return (name of current tab of front window) & " — " & (URL of current tab of front window))"})},
        {"safari_list_tabs", "{}",
         told("Safari",
              {R"(set out to "")", "repeat with w in windows", "repeat with t in tabs of w",
               R"(set out to out & (name of t) & " — " & (URL of t) & linefeed)", "end repeat",
               "end repeat", R"(if out is "" then return "No tabs open.")", "return out"})},
        {"reminders_add",
         R"({"title": "Call \"Mo\"", "due": "2026-03-04T10:30", "list": "Errands"})",
         told(
             "Reminders",
             {dateLines20260304At1030[0], dateLines20260304At1030[1], dateLines20260304At1030[2],
              dateLines20260304At1030[3], dateLines20260304At1030[4], dateLines20260304At1030[5],
              R"(set r to make new reminder at end of list "Errands" with properties {name:"Call \"Mo\"", due date:d})",
              "return name of r"})},
        {"reminders_add", R"({"title": "Water plants", "due": "next tuesday"})",
         told(
             "Reminders",
             {R"(set r to make new reminder at end of default list with properties {name:"Water plants"})",
              "return name of r"})},
        {"reminders_list_today", "{}",
         told(
             "Reminders",
             {"set e to (current date)", "set time of e to 86399", R"(set out to "")",
              "repeat with x in (reminders whose completed is false and due date ≤ e)",
              R"~(set out to out & (name of x) & " (due " & ((due date of x) as text) & ")" & linefeed)~",
              "end repeat", R"(if out is "" then return "Nothing due today.")", "return out"})},
        {"calendar_add_event",
         R"({"title": "Review \"Q1\"", "start": "2026-03-04T10:30:00", "duration_minutes": "90", "calendar": "Work"})",
         told(
             "Calendar",
             {dateLines20260304At1030[0], dateLines20260304At1030[1], dateLines20260304At1030[2],
              dateLines20260304At1030[3], dateLines20260304At1030[4], dateLines20260304At1030[5],
              R"(set c to calendar "Work")",
              R"(set ev to make new event at end of events of c with properties {summary:"Review \"Q1\"", start date:d, end date:(d + 5400)})",
              R"(return (summary of ev) & " on " & ((start date of ev) as text) & " in " & (name of c))"})},
        {"calendar_add_event", R"({"start": "2026-03-04 10:30", "duration_minutes": 2})",
         told(
             "Calendar",
             {dateLines20260304At1030[0], dateLines20260304At1030[1], dateLines20260304At1030[2],
              dateLines20260304At1030[3], dateLines20260304At1030[4], dateLines20260304At1030[5],
              "set c to first calendar whose writable is true",
              R"(set ev to make new event at end of events of c with properties {summary:"", start date:d, end date:(d + 300)})",
              R"(return (summary of ev) & " on " & ((start date of ev) as text) & " in " & (name of c))"})},
        {"calendar_list_today", "{}",
         told(
             "Calendar",
             {"set s0 to (current date)", "set time of s0 to 0", "set s1 to s0 + 86400",
              R"(set out to "")", "repeat with c in calendars", "try",
              "repeat with ev in (events of c whose start date ≥ s0 and start date < s1)",
              R"(set out to out & (summary of ev) & " at " & (time string of (start date of ev)) & " [" & (name of c) & "]" & linefeed)",
              "end repeat", "end try", "end repeat",
              R"(if out is "" then return "No events today.")", "return out"})},
        {"system_set_volume", R"({"level": 37})", QStringLiteral("set volume output volume 37")},
        {"set_dark_mode", "{}",
         told("System Events", {"tell appearance preferences", "set dark mode to not dark mode",
                                "return dark mode as text", "end tell"})},
        {"set_dark_mode", R"({"on": true})",
         told("System Events", {"tell appearance preferences", "set dark mode to true",
                                "return dark mode as text", "end tell"})},
    };
    for (const ScriptCase &c : cases) {
        const Execution done = executeTool(QString::fromUtf8(c.tool), c.arguments);
        EXPECT_EQ(done.scripts, QStringList{c.script}) << c.tool << ' ' << c.arguments;
    }
}

// Unusual but usable arguments are brought into range or replaced by a default, not refused. Each
// case compares one line only; EachToolSendsItsScript holds the full texts.
TEST(ToolScripts, NumbersAndSwitchesAreReadLeniently) {
    struct Case {
        const char *tool;
        const char *arguments;
        const char *expectedLine; // the line of the script the argument decides
    };
    // Numbers may arrive as JSON numbers or as digits in a string: 140 becomes 100, "3" becomes 3
    // and 33.9 becomes 33. 1e308 and "99999999999" do not fit a 32-bit int, so limiting has to
    // come before any conversion to one. Unknown and missing music actions fall back to playpause.
    // A start without a time means midnight, and a duration of "x" counts as 60 minutes, 3600
    // seconds. The calendar call appears twice because each case checks one line.
    const std::vector<Case> cases = {
        {"music_control", R"({"action": "skip"})", "next track"},
        {"music_control", R"({"action": "Back"})", "previous track"},
        {"music_control", R"({"action": "resume"})", "play"},
        {"music_control", R"({"action": "louder"})", "playpause"},
        {"music_control", "{}", "playpause"},
        {"music_set_volume", R"({"level": 140})", "set sound volume to 100"},
        {"music_set_volume", R"({"level": -1e308})", "set sound volume to 0"},
        {"notes_list_recent", R"({"count": 100})", "if k > 25 then set k to 25"},
        {"notes_list_recent", "{}", "if k > 8 then set k to 8"},
        {"notes_list_recent", R"({"count": "3"})", "if k > 3 then set k to 3"},
        {"system_set_volume", R"({"level": "75"})", "set volume output volume 75"},
        {"system_set_volume", R"({"level": 140})", "set volume output volume 100"},
        {"system_set_volume", R"({"level": -3})", "set volume output volume 0"},
        {"system_set_volume", R"({"level": 1e308})", "set volume output volume 100"},
        {"system_set_volume", R"({"level": "99999999999"})", "set volume output volume 100"},
        {"system_set_volume", R"({"level": 33.9})", "set volume output volume 33"},
        {"set_dark_mode", R"({"on": "TRUE"})", "set dark mode to false"},
        {"set_dark_mode", R"({"on": "true"})", "set dark mode to true"},
        {"set_dark_mode", R"({"on": false})", "set dark mode to false"},
        {"calendar_add_event", R"({"start": "2026-03-04", "duration_minutes": "x"})",
         "set time of d to 0"},
        {"calendar_add_event", R"({"start": "2026-03-04", "duration_minutes": "x"})",
         R"(set ev to make new event at end of events of c with properties {summary:"", start date:d, end date:(d + 3600)})"},
    };
    for (const Case &c : cases) {
        const Execution done = executeTool(QString::fromUtf8(c.tool), c.arguments);
        ASSERT_EQ(done.scripts.size(), 1) << c.tool << ' ' << c.arguments;
        // Whole lines are compared: a search within the text would find play inside playpause and
        // pass for the wrong command.
        EXPECT_TRUE(done.scripts.first().split(u'\n').contains(QString::fromUtf8(c.expectedLine)))
            << c.tool << ' ' << c.arguments << '\n'
            << done.scripts.first().toStdString();
    }
}

// A number or switch the model got wrong is refused: no script runs, so nothing changes.
TEST(ToolScripts, WrongNumbersAndSwitchesChangeNothing) {
    const QString volumeRefusal = "Volume error: the level must be a number from 0 to 100.";
    const QString darkModeRefusal = R"(Dark mode error: "on" must be true or false.)";
    // In a string, "1e3" is refused, although the JSON number 1e308 is accepted and limited.
    // Booleans, null, arrays and a missing level are refused and not read as 0, which would
    // silence the sound. For dark mode a missing "on" is not listed, because it means toggle,
    // whereas an explicit null is refused.
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"system_set_volume", R"({"level": "NaN"})"},
        {"system_set_volume", R"({"level": "loud"})"},
        {"system_set_volume", R"({"level": "1e3"})"},
        {"system_set_volume", R"({"level": true})"},
        {"system_set_volume", R"({"level": null})"},
        {"system_set_volume", R"({"level": [50]})"},
        {"system_set_volume", "{}"},
        {"music_set_volume", R"({"level": "x"})"},
        {"music_set_volume", R"({"level": "Infinity"})"},
        {"music_set_volume", "{}"},
        {"set_dark_mode", R"({"on": "yes; rm -rf ~"})"},
        {"set_dark_mode", R"({"on": "yes"})"},
        {"set_dark_mode", R"({"on": 1})"},
        {"set_dark_mode", R"({"on": null})"},
        {"set_dark_mode", R"({"on": ""})"},
    };
    for (const auto &[tool, arguments] : cases) {
        const Execution done = executeTool(QString::fromUtf8(tool), arguments);
        // The QByteArray makes this compare the characters; two plain const char pointers would be
        // compared by address.
        const QString refusal =
            QByteArray(tool) == "set_dark_mode" ? darkModeRefusal : volumeRefusal;
        EXPECT_EQ(done.result, (MacActionResult{refusal, false, {}})) << tool << ' ' << arguments;
        EXPECT_TRUE(done.scripts.isEmpty()) << tool << ' ' << arguments;
        EXPECT_EQ(done.logged.icon, MacTaskCenter::warningIcon) << tool << ' ' << arguments;
    }
}

// Follows the host's answer to both places it ends up, the returned result and the task log. The
// returned text stays whole while the logged detail stops after 80 characters; the 100 characters
// of longText show both.
TEST(ToolScripts, ResultsGoThroughTheCommonEnding) {
    const QString longText(100, u'x');
    struct Case {
        const char *tool;
        const char *arguments;
        DesktopOutcome answer;
        // The third value of the expected result names the app when macOS refused control of it,
        // and is empty otherwise.
        MacActionResult expected;
        QString loggedIcon;
        QString loggedTitle;
        // The limit counts QString characters and not UTF-8 bytes: the blocked message of
        // notes_search is cut at "Privac", its 80th character, though its ▸ takes three bytes.
        QString loggedDetail;
    };
    const QString ok = QStringLiteral("checkmark.circle");
    const QString warning = QStringLiteral("exclamationmark.triangle");
    // NOTFOUND is recognised by the output and not by the tool, so safari_current_tab gets the
    // note message as well. Error -1743 becomes the blocked message, worded differently for
    // notes_read, but system_set_volume, whose script has no tell block, reports a plain volume
    // error. -10004 is shown with its number. An empty success makes the volume tool supply its
    // own sentence. Tool names are case-sensitive, so music_Control is unknown, yet it still gets
    // a readable log title.
    const std::vector<Case> cases = {
        {"notes_read",
         R"({"title": "nope"})",
         DesktopOutcome::success("NOTFOUND"),
         {"No matching note found.", false, {}},
         warning,
         "Notes Read",
         "No matching note found."},
        {"safari_current_tab",
         "{}",
         DesktopOutcome::success("NOTFOUND"),
         {"No matching note found.", false, {}},
         warning,
         "Safari Current Tab",
         "No matching note found."},
        {"notes_list_recent",
         "{}",
         DesktopOutcome::success(longText),
         {longText, true, {}},
         ok,
         "Notes List Recent",
         longText.left(80)},
        {"notes_search",
         R"({"query": "x"})",
         DesktopOutcome::error(-1743, "refused"),
         {"macOS blocked Nalia from controlling Notes. Allow it in System Settings ▸ Privacy & "
          "Security ▸ Automation.",
          false, QStringLiteral("Notes")},
         warning,
         "Notes Search",
         "macOS blocked Nalia from controlling Notes. Allow it in System Settings ▸ Privac"},
        {"notes_read",
         R"({"title": "x"})",
         DesktopOutcome::error(-1743, "refused"),
         {"macOS blocked Nalia from controlling Notes. The user must allow it in System Settings "
          "▸ Privacy & Security ▸ Automation ▸ Nalia ▸ Notes.",
          false, QStringLiteral("Notes")},
         warning,
         "Notes Read",
         "macOS blocked Nalia from controlling Notes. The user must allow it in System Set"},
        {"notes_search",
         R"({"query": "x"})",
         DesktopOutcome::error(-10004, "privilege"),
         {"Notes error -10004: privilege", false, {}},
         warning,
         "Notes Search",
         "Notes error -10004: privilege"},
        {"system_set_volume",
         R"({"level": 20})",
         DesktopOutcome::error(-1743, "not allowed"),
         {"Volume error: not allowed", false, {}},
         warning,
         "System Set Volume",
         "Volume error: not allowed"},
        {"system_set_volume",
         R"({"level": 20})",
         DesktopOutcome::success(),
         {"System volume set to 20%.", true, {}},
         ok,
         "System Set Volume",
         "System volume set to 20%."},
        {"set_dark_mode",
         "{}",
         DesktopOutcome::success("true"),
         {"true", true, {}},
         ok,
         "Set Dark Mode",
         "true"},
        {"music_Control",
         "{}",
         DesktopOutcome::success(),
         {"Unknown tool music_Control.", false, {}},
         warning,
         "Music Control",
         "Unknown tool music_Control."},
    };
    for (const Case &c : cases) {
        const Execution done = executeTool(QString::fromUtf8(c.tool), c.arguments, c.answer);
        EXPECT_EQ(done.result, c.expected) << c.tool;
        EXPECT_EQ(done.logged.icon, c.loggedIcon) << c.tool;
        // The table's titles go through PlatformWords::said first, while result texts and details
        // are compared exactly as written.
        EXPECT_EQ(done.logged.title, PlatformWords::said(c.loggedTitle)) << c.tool;
        EXPECT_EQ(done.logged.detail, c.loggedDetail) << c.tool;
    }
}

// These calls fail before a script is sent. An event needs a start that can be read:
// 2026-03-04T10:30:00 and 2026-03-04 work in the tests above, 04.03.2026 12:00 does not.
// reminders_add differs, as it drops a due date it cannot read. A javascript: address gets the
// same refusal as a missing one.
TEST(ToolScripts, FailuresFoundLocallyRunNoScript) {
    const struct {
        const char *tool;
        const char *arguments;
        const char *text;
    } cases[] = {
        {"calendar_add_event", R"({"title": "Lunch"})", "I need a start date/time."},
        {"calendar_add_event", R"({"title": "Lunch", "start": "04.03.2026 12:00"})",
         "I need a start date/time."},
        {"safari_open_url", R"~({"url": "javascript:alert(1)"})~", "Invalid URL."},
        {"safari_open_url", "{}", "Invalid URL."},
        {"no_such_tool", "{}", "Unknown tool no_such_tool."},
    };
    for (const auto &c : cases) {
        const Execution done = executeTool(QString::fromUtf8(c.tool), c.arguments);
        EXPECT_EQ(done.result, (MacActionResult{c.text, false, {}})) << c.tool;
        // The recorder would have answered "ok", so the empty list is what shows that nothing was
        // sent.
        EXPECT_TRUE(done.scripts.isEmpty()) << c.tool;
        EXPECT_EQ(done.logged.icon, QString("exclamationmark.triangle"));
    }
}
