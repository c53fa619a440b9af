/*
 * Drives the controller's direct commands, from focus sessions, toasts and panels to the mini
 * window, live state, tap and replay, and checks what they leave in toasts, tasks, chat and
 * preferences. SetUp only chooses the model configuration; the tests call start() themselves,
 * since some hand over Parts with shortened times. The fixture's clock stands still, so end dates
 * can be compared exactly, while the timers run in real time on the Qt event loop. Results that
 * depend on a timer are therefore awaited through signal spies or qWaitFor before they are
 * checked.
 */
#include "ControllerFixture.h"

#include "automation/MacTaskCenter.h"
#include "core/NaliaSettings.h"
#include "core/UserDefaults.h"
#include "platform/Preferences.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using LiveState = NaliaController::LiveState;
using SidePanel = NaliaController::SidePanel;

namespace {

class CommandsTest : public ControllerFixture {
protected:
    void SetUp() override { useGemini(); }

    // Relies on the task list being newest first and holding at least one entry, as first() may
    // not be called on an empty list.
    MacTaskItem newestTask() const { return controller->macTasks()->recentTasks().first(); }
    // The end of a session is delivered by the event loop, so a spy made after startFocusSession
    // still catches it, provided no event loop ran in between. A failed ASSERT leaves this helper,
    // not the test that called it.
    void waitForFocusEnd() {
        QSignalSpy done(controller.get(), &NaliaController::completedFocusSessionsChanged);
        ASSERT_TRUE(done.wait(5000));
    }
};

} // namespace

TEST_F(CommandsTest, AFocusSessionRunsItsMinutesAndCountsWhenItEnds) {
    // Stored before start() so that the new controller finds a count of 2 and goes on from there
    // to 3.
    Preferences::standard().setInt(UserDefaults::completedFocusKey, 2);
    NaliaController::Parts parts;
    parts.minuteLength = 40ms;
    start(std::move(parts));
    EXPECT_EQ(controller->completedFocusSessions(), 2);

    // Zero minutes are raised to one: with a minute of 40 ms the end is now + 40 ms, and the texts
    // say 1m.
    controller->startFocusSession(0, "Deep Focus", false);
    EXPECT_EQ(controller->focusLabel(), "Deep Focus");
    EXPECT_EQ(controller->focusEndDate(), now.addMSecs(40));
    EXPECT_EQ(controller->toast(), "🎯 1m Deep Focus started!");
    EXPECT_EQ(newestTask().title, "Started 1m Deep Focus");
    EXPECT_EQ(newestTask().detail, "Timer active");
    waitForFocusEnd();

    EXPECT_EQ(controller->focusEndDate(), std::nullopt);
    EXPECT_EQ(controller->completedFocusSessions(), 3);
    EXPECT_EQ(Preferences::standard().intValue(UserDefaults::completedFocusKey), 3);
    EXPECT_EQ(newestTask().title, "Completed Deep Focus");
    EXPECT_EQ(newestTask().detail, "Session #3");
    EXPECT_EQ(chatTexts().last(), "Boom! You just crushed your 1-minute focus session! Take a "
                                  "quick stretch or grab some water.");
    EXPECT_EQ(controller->messages().last().emotion, NaliaEmotion::excited);
    EXPECT_EQ(speech->lastSpokenText(), chatTexts().last());
    EXPECT_EQ(controller->focusLabel(), "Deep Focus") << "the label stays";
}

TEST_F(CommandsTest, ARestartedOrStoppedSessionIsNotCounted) {
    NaliaController::Parts parts;
    parts.minuteLength = 40ms;
    start(std::move(parts));
    server.setDefault(streamPath(model), FakeHttpResponse::sse(sseEvent("[Happy] Okay")));

    controller->startFocusSession(1, "First", false);
    controller->startFocusSession(2, "Second", false);
    // With 40 ms minutes First would end after 40 ms and Second after 80 ms. A count of 1 with
    // Second's title shows that the restart cancelled the first timer.
    waitForFocusEnd();
    EXPECT_EQ(controller->completedFocusSessions(), 1);
    EXPECT_EQ(newestTask().title, "Completed Second");

    controller->startFocusSession(1, "Third", false);
    // The stop is asked for in words, through the chat, so the server's default reply set above is
    // needed for the send to settle.
    send("Stop the pomodoro, please");
    EXPECT_EQ(controller->focusEndDate(), std::nullopt);
    EXPECT_EQ(controller->toast(), "⏹ Focus session ended");
    // The cancelled session was 40 ms long, so 200 ms without a signal is ample proof that its
    // timer is gone.
    QSignalSpy counted(controller.get(), &NaliaController::completedFocusSessionsChanged);
    EXPECT_FALSE(counted.wait(200));

    controller->stopFocusSession();
    EXPECT_EQ(controller->toast(), "⏹ Focus session ended") << "also when none runs";
}

TEST_F(CommandsTest, AToastStaysItsFullTimeUnlessReplaced) {
    NaliaController::Parts parts;
    parts.toastDuration = 200ms;
    start(std::move(parts));
    QElapsedTimer clock;
    QList<std::pair<std::optional<QString>, qint64>> shown;
    // Records each toast change with its time, the final change to no toast included, which makes
    // three entries for two toasts.
    QObject::connect(controller.get(), &NaliaController::toastChanged, [&] {
        shown.append({controller->toast(), clock.elapsed()});
    });

    clock.start();
    controller->flash("one");
    // The second toast comes halfway through the first one's 200 ms. If the first timer still
    // counted, "two" would vanish after about 100 ms; the limit of 195 leaves a little room for
    // timer rounding.
    QTimer::singleShot(100ms, controller.get(), [&] { controller->flash("two"); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 3; }, 5000));

    EXPECT_EQ(shown.at(0).first, "one");
    EXPECT_EQ(shown.at(1).first, "two");
    EXPECT_EQ(shown.at(2).first, std::nullopt);
    EXPECT_GE(shown.at(2).second - shown.at(1).second, 195) << "the first one's end passes by";
}

TEST_F(CommandsTest, PanelsToggleAndSwitch) {
    start();
    struct Step {
        SidePanel toggled;
        SidePanel open;
    };
    // The steps build on each other: toggling the open panel closes it, and toggling another one
    // replaces it without a closed state to pass through first.
    const QList<Step> steps = {{SidePanel::Notes, SidePanel::Notes},
                               {SidePanel::Notes, SidePanel::None},
                               {SidePanel::Notes, SidePanel::Notes},
                               {SidePanel::Tasks, SidePanel::Tasks},
                               {SidePanel::Tasks, SidePanel::None}};
    for (const Step &step : steps) {
        controller->togglePanel(step.toggled);
        EXPECT_EQ(controller->panel(), step.open);
    }
}

TEST_F(CommandsTest, TheMiniFormFloatsAndGivesBackTheFrame) {
    start();
    // Called before any window exists, so the mode must stay off rather than be switched on with
    // nothing to resize.
    controller->toggleMini();
    EXPECT_FALSE(controller->miniMode()) << "no window, nothing to do";

    QWindow window;
    window.setTitle("Nalia");
    const QRect normal(120, 80, 700, 500);
    window.setGeometry(normal);
    window.setFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Read back from the window instead of repeating the list above, so the later comparison is
    // with what the window really held before it was made small.
    const Qt::WindowFlags flags = window.flags();
    window.show();
    const QRect area = window.screen()->availableGeometry();
    // The small form is 360 by 520 in the lower right corner, 20 from the right edge and 24 from
    // the bottom. On an available area of 1920 by 1080 at 0,0 that is x = 1540 and y = 536.
    const QRect mini(area.x() + area.width() - 380, area.y() + area.height() - 24 - 520, 360, 520);

    EXPECT_EQ(controller->mainWindow(), &window);
    controller->toggleMini();
    EXPECT_TRUE(controller->miniMode());
    EXPECT_TRUE(window.flags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.geometry() == mini; }, 3000));

    // Leaving the mini form must bring back the frame from before it, not the position the small
    // window was moved to.
    window.setPosition(10, 10); // the user moves the small window
    controller->toggleMini();
    EXPECT_FALSE(controller->miniMode());
    EXPECT_EQ(window.flags(), flags);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.geometry() == normal; }, 3000));
}

TEST_F(CommandsTest, TheLiveStateAndTheVoiceSettings) {
    start();
    QSignalSpy changed(controller.get(), &NaliaController::changed);
    QSignalSpy liveStateChanged(controller.get(), &NaliaController::liveStateChanged);
    EXPECT_EQ(controller->liveState(), LiveState::Idle);
    // One change in the listener must come out as exactly one liveStateChanged and one changed, so
    // views do not refresh twice.
    speech->listener()->setAwaitingReply(true);
    EXPECT_EQ(controller->liveState(), LiveState::Thinking);
    EXPECT_EQ(liveStateChanged.size(), 1);
    EXPECT_EQ(changed.size(), 1) << "a service's change is the controller's";
    controller->macTasks()->logTask("timer", "Something", "done");
    EXPECT_EQ(changed.size(), 2);
    // The debug value covers the real state without altering it. An invalid QVariant lifts it, and
    // the Thinking from the listener shows again.
    controller->setDebugLiveStateFromView(QVariant::fromValue(LiveState::Listening));
    EXPECT_EQ(controller->liveState(), LiveState::Listening);
    controller->setDebugLiveStateFromView(QVariant());
    EXPECT_EQ(controller->liveState(), LiveState::Thinking);

    // Both settings are written before the event loop runs again, so the old rate is still in
    // force on the next check and the wait below sees them applied.
    NaliaSettings::shared().setField("speechRate", 1.3);
    NaliaSettings::shared().setField("bargeIn", true);
    EXPECT_EQ(speech->speechRate(), 1.0) << "applied on the next turn of the main loop";
    EXPECT_TRUE(QTest::qWaitFor([&] { return speech->speechRate() == 1.3; }, 2000));
    EXPECT_TRUE(speech->bargeInEnabled());
}

TEST_F(CommandsTest, ATapIsAnsweredAndTheLastReplyCanBeHeardAgain) {
    start();
    // The fixture's picker returns this number whatever range it is given, which fixes the answer
    // among the tap reactions.
    pick = 2;
    controller->tapReaction();
    EXPECT_EQ(chatTexts().last(),
              "Boop! You've got my full attention now. Say 'Hey Nalia' anytime!");
    EXPECT_EQ(controller->currentEmotion(), NaliaEmotion::happy);
    EXPECT_EQ(speech->lastSpokenText(), chatTexts().last());

    // The chat now holds a user line alone. The last spoken text is cleared as well, otherwise the
    // tap's answer would still be there and hide whether replay spoke.
    controller->setMessages({ChatMessage::make(true, "only me", NaliaEmotion::happy)});
    speech->setLastSpokenText(QString());
    controller->replay();
    EXPECT_EQ(speech->lastSpokenText(), "") << "nothing to say again";
}
