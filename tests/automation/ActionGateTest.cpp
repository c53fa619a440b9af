/*
 * Checks how MacControl passes desktop actions to its host and turns the host's outcome into a
 * result with a text, a success flag and the app that was refused. Most tests install a
 * ScriptedHost, whose answer is fixed in advance; the last one uses the real Linux host. The host
 * set with useHost is shared state, so each test installs its own before it starts an action. The
 * recorded visits show whether actions overlapped.
 */
#include "automation/DesktopHost.h"
#include "automation/LinuxDesktopHost.h"
#include "automation/MacControl.h"
#include "support/TestSupport.h"

#include <QCoroTimer>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using TestSupport::await;

namespace {

// A host that answers every action with one chosen outcome, optionally after a pause, and
// records when each action started and ended.
class ScriptedHost : public DesktopHost {
public:
    // The clock starts with the host, so the times of all visits share one zero point and can be
    // compared.
    explicit ScriptedHost(DesktopOutcome answer, std::chrono::milliseconds pause = {})
        : m_answer(std::move(answer))
        , m_pause(pause) {
        m_clock.start();
    }

    // Times are in milliseconds since the host was made.
    struct Visit {
        QString verb;
        qint64 start;
        qint64 end;
    };

    QCoro::Task<DesktopOutcome> perform(DesktopAction action, ActionAddressing) override {
        const qint64 start = m_clock.elapsed();
        if (m_pause.count() > 0) {
            // The timer lives in the coroutine's frame across the wait. While it runs the event
            // loop is free, so a second action could start here if the gate let it through.
            QTimer timer;
            timer.start(m_pause);
            co_await timer;
        }
        // Recorded when the action ends, so the list is in order of finishing.
        visits.push_back({action.verb, start, m_clock.elapsed()});
        co_return m_answer;
    }
    QUrl automationSettingsUrl() const override { return {}; }

    std::vector<Visit> visits;

private:
    DesktopOutcome m_answer;
    std::chrono::milliseconds m_pause;
    QElapsedTimer m_clock;
};

// The refusal text expected from tell; tellWithHelpers is expected to give the shorter one below.
const QString longRefusal = QStringLiteral(
    "macOS blocked Nalia from controlling Notes. The user must allow it in System Settings ▸ "
    "Privacy & Security ▸ Automation ▸ Nalia ▸ Notes.");
const QString shortRefusal = QStringLiteral(
    "macOS blocked Nalia from controlling Notes. Allow it in System Settings ▸ Privacy & "
    "Security ▸ Automation.");

// One row of the table: the host's answer, the call to use, and the result expected from it.
struct MappingCase {
    const char *name;
    DesktopOutcome answer;
    bool withHelpers;
    MacActionResult expected;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of MappingCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const MappingCase &c, std::ostream *os) {
    *os << c.name;
}

class GateMapping : public testing::TestWithParam<MappingCase> {};

} // namespace

TEST_P(GateMapping, MapsTheHostsOutcome) {
    const MappingCase &c = GetParam();
    MacControl::useHost(std::make_shared<ScriptedHost>(c.answer));
    const DesktopAction action{QStringLiteral("Notes"), QStringLiteral("notes.read"), {}};
    const MacActionResult result =
        await(c.withHelpers ? MacControl::tellWithHelpers(action) : MacControl::tell(action));
    EXPECT_EQ(result.text, c.expected.text);
    EXPECT_EQ(result.ok, c.expected.ok);
    EXPECT_EQ(result.deniedApp, c.expected.deniedApp);
}

// Error -1743 is a refusal for both calls, while -10004 is one for tell only and an ordinary error
// for tellWithHelpers. Only a refusal names the denied app. Other errors read as app, number and
// message, such as "Notes error -1728: Can’t get note 1.", and an empty message is replaced by a
// general one.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, GateMapping,
    testing::Values(
        MappingCase{"Success", DesktopOutcome::success("playing"), false, {"playing", true, {}}},
        MappingCase{
            "SuccessWithoutOutput", DesktopOutcome{std::nullopt, 0, {}}, false, {"", true, {}}},
        MappingCase{"Refusal1743",
                    DesktopOutcome::error(-1743, "Not authorised"),
                    false,
                    {longRefusal, false, QString("Notes")}},
        MappingCase{"Refusal10004",
                    DesktopOutcome::error(-10004, "Privilege violation"),
                    false,
                    {longRefusal, false, QString("Notes")}},
        MappingCase{"HelpersRefusal1743",
                    DesktopOutcome::error(-1743, "Not authorised"),
                    true,
                    {shortRefusal, false, QString("Notes")}},
        MappingCase{"Helpers10004IsAnError",
                    DesktopOutcome::error(-10004, "A privilege violation occurred."),
                    true,
                    {"Notes error -10004: A privilege violation occurred.", false, {}}},
        MappingCase{"OtherError",
                    DesktopOutcome::error(-1728, "Can’t get note 1."),
                    false,
                    {"Notes error -1728: Can’t get note 1.", false, {}}},
        MappingCase{"MissingMessage",
                    DesktopOutcome::error(-1, ""),
                    false,
                    {"Notes error -1: Desktop action failed", false, {}}}),
    [](const testing::TestParamInfo<MappingCase> &info) { return info.param.name; });

TEST(ActionGate, RunReportsTheRawOutcome) {
    // The empty message is filled in by run itself, while the number passes through unchanged and
    // no app name is put in front.
    MacControl::useHost(std::make_shared<ScriptedHost>(DesktopOutcome::error(-2753, "")));
    const DesktopOutcome outcome = await(MacControl::run({{}, QStringLiteral("x.y"), {}}));
    EXPECT_EQ(outcome.output, std::nullopt);
    EXPECT_EQ(outcome.errorNumber, -2753);
    EXPECT_EQ(outcome.errorMessage, QString("Desktop action failed"));
}

TEST(ActionGate, ActionsStartedTogetherRunOneAfterTheOther) {
    // The pause keeps each action open long enough for an overlap to show in the recorded times.
    auto host =
        std::make_shared<ScriptedHost>(DesktopOutcome::success(), std::chrono::milliseconds(150));
    MacControl::useHost(host);

    // A QCoro task starts when it is called, not when it is awaited. Awaiting them in reverse
    // shows that the order comes from the calls, and that tell waits in the same queue as run.
    auto first = MacControl::run({{}, QStringLiteral("first"), {}});
    auto second = MacControl::run({{}, QStringLiteral("second"), {}});
    auto third = MacControl::tell({QStringLiteral("Music"), QStringLiteral("third"), {}});
    await(std::move(third));
    await(std::move(second));
    await(std::move(first));

    // Fatal, because the lines below index the visits.
    ASSERT_EQ(host->visits.size(), 3u);
    EXPECT_EQ(host->visits[0].verb, QString("first"));
    EXPECT_EQ(host->visits[1].verb, QString("second"));
    EXPECT_EQ(host->visits[2].verb, QString("third"));
    // Equal times are allowed: the next action may start in the same millisecond in which the
    // previous one ended.
    for (size_t i = 1; i < host->visits.size(); ++i)
        EXPECT_GE(host->visits[i].start, host->visits[i - 1].end)
            << "action " << i << " overlapped";
}

TEST(ActionGate, LinuxHostRefusesActionsItDoesNotKnow) {
    MacControl::useHost(std::make_shared<LinuxDesktopHost>());
    const MacActionResult result =
        await(MacControl::tell({QStringLiteral("Safari"), QStringLiteral("safari.printPage"), {}}));
    // An unknown action is a plain error and not a denied permission, so no app is reported as
    // denied. The text calls Safari "Browser".
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.deniedApp, std::nullopt);
    EXPECT_EQ(result.text,
              QString("Browser error -1708: Browser cannot do “safari.printPage” on this "
                      "desktop."));
}
