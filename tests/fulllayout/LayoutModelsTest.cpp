// The full window's view-models on the real controller (its AI client on the fake server).
#include "../core/ControllerFixture.h"

#include "app/MainWindowModel.h"

#include "automation/MacTaskCenter.h"
#include "automation/NotesCenter.h"
#include "automation/ReminderCenter.h"
#include "core/NaliaPersona.h"
#include "core/NaliaSettings.h"
#include "fulllayout/CaptionCardModel.h"
#include "fulllayout/FullLayoutModel.h"
#include "fulllayout/InputBarModel.h"
#include "fulllayout/LiveConsoleModel.h"
#include "fulllayout/MoodChipsModel.h"
#include "fulllayout/QuickPromptsModel.h"
#include "fulllayout/TopBarModel.h"
#include "support/QmlFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using LiveState = NaliaController::LiveState;
using SidePanel = NaliaController::SidePanel;

namespace {

class LayoutModelsTest : public ControllerFixture {
protected:
    // The persona is looked up at each call, so the expected line follows the current setting,
    // while the part after the dot is fixed text that the subtitle has to match.
    QString personaLine() const {
        return NaliaPersona::byID(controller->settings()->persona()).name + " · Aoede";
    }
};

} // namespace

// A view makes its view-model and must hand it the controller; whatever its bindings read
// before the controller arrived is brought up to date, and they follow the controller after.
TEST_F(LayoutModelsTest, AViewModelMadeInQmlShowsTheControllerItIsHanded) {
    useOffline();
    start();
    // Leaving out the controller must make creation fail with an error that names the property,
    // rather than give a bar that silently shows nothing.
    const auto unwired = QmlFixture::fromSource("import Nalia\nTopBarModel {}");
    EXPECT_FALSE(unwired->ok());
    EXPECT_TRUE(unwired->errors().contains("controller")) << unwired->errors().toStdString();

    // Built from C++, the model may exist without a controller and reads as empty. A QML binding
    // that has already read the empty value runs again only on a signal, so setController() must
    // emit both, once each.
    TopBarModel late;
    EXPECT_EQ(late.liveLabel(), "");
    QSignalSpy status(&late, &TopBarModel::statusChanged);
    QSignalSpy buttons(&late, &TopBarModel::buttonsChanged);
    late.setController(controller.get());
    EXPECT_EQ(status.count(), 1);
    EXPECT_EQ(buttons.count(), 1);
    EXPECT_EQ(late.liveLabel(), "OFFLINE");

    // The controller goes in through a required property and both strings are bindings on the bar,
    // so the checks see what a real view would show.
    const auto view = QmlFixture::fromSource(R"(
        import QtQuick
        import Nalia
        Item {
            required property NaliaController given
            readonly property string label: bar.liveLabel
            readonly property string subtitle: bar.subtitle
            TopBarModel {
                id: bar
                controller: given
            }
        })",
                                             {{"given", QVariant::fromValue(controller.get())}});
    ASSERT_TRUE(view->ok()) << view->errors().toStdString();
    EXPECT_EQ(view->root()->property("label").toString(), "OFFLINE");
    EXPECT_EQ(view->root()->property("subtitle").toString(), "Add an API key in settings");
    // Nothing asks the model to refresh here: the bound subtitle changes only if the model passes
    // the controller's state change on as its own signal.
    controller->setDebugLiveState(LiveState::Thinking);
    EXPECT_EQ(view->root()->property("subtitle").toString(), "Thinking…");
}

TEST_F(LayoutModelsTest, TheTopBarShowsTheKeyAndTheConnectionErrorFirst) {
    useGemini();
    start();
    TopBarModel bar(*controller);
    EXPECT_EQ(bar.liveLabel(), "LIVE");
    EXPECT_EQ(bar.dotColor(), TopBarModel::liveGreen);
    EXPECT_EQ(bar.subtitle(), personaLine());

    // Both the streaming path and the plain one answer 400, so the request fails whichever of them
    // the client tries.
    server.setDefault(streamPath(model), geminiError(400, "Bad request"));
    server.setDefault(geminiPath(model), geminiError(400, "Bad request"));
    send("Hello?");
    waitForSilence();
    // The expected text is taken from the client, so the bar is compared with the client's own
    // status. The ASSERT makes sure that status really is an error before the comparison counts
    // for anything.
    const QString error = controller->ai()->connectionStatusText();
    ASSERT_TRUE(error.startsWith("AI error")) << error.toStdString();
    EXPECT_EQ(bar.liveLabel(), "ERROR");
    EXPECT_EQ(bar.dotColor(), TopBarModel::errorRed);
    EXPECT_EQ(bar.subtitle(), error);

    // Without a key the label says so, yet the status line still names the error.
    controller->ai()->setApiKey("");
    EXPECT_EQ(bar.liveLabel(), "OFFLINE");
    EXPECT_EQ(bar.dotColor(), TopBarModel::offlineOrange);
    EXPECT_EQ(bar.subtitle(), error);
    EXPECT_TRUE(bar.identityHelp().startsWith(error));
}

TEST_F(LayoutModelsTest, TheTopBarAndTheGreetingFollowAKeyThatArrivesAfterStart) {
    useGeminiWithTheKeyReadLater();
    start();
    TopBarModel bar(*controller);
    EXPECT_EQ(bar.liveLabel(), "LIVE") << "not offline while the key is on its way";
    MainWindowModel window(*controller, {"nalia"});
    window.setTiming({0ms, 300ms});
    // The greeting is already the last message once the controller has started. What the test
    // waits for later is its being spoken, not its being added.
    const QString greeting = controller->messages().constLast().text;
    bool greetedBeforeTheKey = false;
    // The comparison runs at the moment the key changes. A check made after the wait could not
    // tell a greeting spoken too early from one spoken right after the key came.
    QObject::connect(controller->ai(), &NaliaAIClient::apiKeyChanged,
                     [&] { greetedBeforeTheKey = speech->lastSpokenText() == greeting; });

    QSignalSpy keyArrived(controller->ai(), &NaliaAIClient::apiKeyChanged);
    // wait() only counts a signal emitted while it runs, so the key has to arrive through the
    // event loop and not inside appeared() itself.
    window.appeared();
    ASSERT_TRUE(keyArrived.wait(15000));
    EXPECT_EQ(controller->ai()->apiKey(), key);
    EXPECT_EQ(controller->ai()->connectionStatusText(), "Gemini ready (" + model + ")");
    EXPECT_EQ(bar.liveLabel(), "LIVE");
    EXPECT_TRUE(QTest::qWaitFor([&] { return speech->lastSpokenText() == greeting; }, 5000));
    EXPECT_FALSE(greetedBeforeTheKey);
}

TEST_F(LayoutModelsTest, WithNoStoredKeyTheTopBarGoesOfflineWhenTheReadEnds) {
    useGeminiWithTheKeyReadLater(false);
    start();
    TopBarModel bar(*controller);
    // Before the read has ended, a missing key is not yet known to be missing, so the bar stays on
    // LIVE. Only a settled read without a key turns it to OFFLINE.
    EXPECT_EQ(bar.liveLabel(), "LIVE");
    QSignalSpy changed(&bar, &TopBarModel::statusChanged);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->ai()->keySettled(); }, 15000));
    // The number of signals is left open; what matters is that at least one was sent, as bindings
    // would otherwise keep showing LIVE.
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(bar.liveLabel(), "OFFLINE");
    EXPECT_EQ(bar.subtitle(), "Add an API key in settings");
}

TEST_F(LayoutModelsTest, WithoutAKeyTheStatusLineAsksForOne) {
    useOffline();
    start();
    TopBarModel bar(*controller);
    EXPECT_EQ(bar.liveLabel(), "OFFLINE");
    EXPECT_EQ(bar.subtitle(), "Add an API key in settings");
}

TEST_F(LayoutModelsTest, TheStatusLineFollowsTheLiveState) {
    useGemini();
    start();
    TopBarModel bar(*controller);
    const QList<std::pair<LiveState, QString>> cases = {{LiveState::Speaking, "Speaking"},
                                                        {LiveState::Thinking, "Thinking…"},
                                                        {LiveState::Listening, "Listening…"}};
    for (const auto &[state, line] : cases) {
        controller->setDebugLiveState(state);
        EXPECT_EQ(bar.subtitle(), line);
    }
    // An empty optional takes the forced state away, so the subtitle falls back to the persona
    // line and the glow and shadow below are the resting values.
    controller->setDebugLiveState(std::nullopt);
    EXPECT_EQ(bar.subtitle(), personaLine());
    EXPECT_EQ(bar.identityGlow(), 0);
    EXPECT_EQ(bar.avatarShadowRadius(), 6);
    EXPECT_DOUBLE_EQ(bar.avatarShadowOpacity(), 0.6);
}

TEST_F(LayoutModelsTest, TopBarButtonsFlipWhatTheyShow) {
    useGemini();
    start();
    TopBarModel bar(*controller);
    // The dock button is not part of buttons() and has its own getter. Rows are read afresh on
    // each call, so a check after press() sees the new state. An unknown key gives an empty map,
    // whose "active" reads as false, so a mistyped key would slip through an EXPECT_FALSE.
    const auto button = [&](const QString &key) {
        if (key == "dock")
            return bar.dockButton();
        for (const QVariant &row : bar.buttons())
            if (row.toMap()["key"] == key)
                return row.toMap();
        return QVariantMap();
    };
    QStringList keys;
    for (const QVariant &row : bar.buttons())
        keys.append(row.toMap()["key"].toString());
    // The order is checked as well as the set of keys, so moving a button in the row fails here.
    EXPECT_EQ(keys, QStringList({"live", "tasks", "notes", "stage", "voice", "mini", "history",
                                 "settings"}));
    // The tooltips name this desktop and its keys.
    for (const auto &[key, help] : QList<std::pair<QString, QString>>{
             {"dock", "Toggle Computer Glass Widgets Dock (Music, Notes, System)"},
             {"live", "Live call mode — continuous talk (Ctrl+L)"},
             {"tasks", "Computer Command Center & Tasks (Ctrl+T)"},
             {"notes", "Glass Notes Studio & the Notes folder (Ctrl+Shift+N)"},
             {"mini", "Mini floating mode (Ctrl+Shift+M)"},
             {"history", "History & search (Ctrl+F)"},
             {"settings", "Settings & appearance (Ctrl+,)"}})
        EXPECT_EQ(button(key)["help"].toString(), help);

    // The dock is shown at the start, so the first press hides it, and the button must go dark
    // together with the controller's flag.
    EXPECT_TRUE(button("dock")["active"].toBool());
    bar.press("dock");
    EXPECT_FALSE(controller->showLeftDock());
    EXPECT_FALSE(button("dock")["active"].toBool());

    // The stage button names the framing a tap switches to and is never lit.
    EXPECT_EQ(button("stage")["help"], "Wide stage");
    bar.press("stage");
    EXPECT_EQ(controller->stageMode(), CameraStageMode::wideStage);
    EXPECT_EQ(button("stage")["help"], "Close-up");
    EXPECT_EQ(button("stage")["symbol"], "person.crop.circle");
    EXPECT_FALSE(button("stage")["active"].toBool());

    for (const auto &[key, panel] :
         QList<std::pair<QString, SidePanel>>{{"tasks", SidePanel::Tasks},
                                              {"notes", SidePanel::Notes},
                                              {"history", SidePanel::History},
                                              {"settings", SidePanel::Settings}}) {
        // No panel is closed between presses: pressing another button must replace the open panel,
        // not add to it or close it.
        bar.press(key);
        EXPECT_EQ(controller->panel(), panel);
        EXPECT_TRUE(button(key)["active"].toBool()) << key.toStdString();
    }
    // Settings is the last entry of the loop and so still open, which makes this second press
    // close it. Reordering the list above would break this step.
    bar.press("settings");
    EXPECT_EQ(controller->panel(), SidePanel::None);

    // Muting while she speaks stops the speech at once. (With the voice off she talks
    // silently, for as long as the timings say.)
    SpeechManager::Timings timings = speech->timings();
    // Equal bounds of 30 fix the length of silent speech well beyond what the checks below take,
    // so speech that stops there was stopped by the mute and did not just run out.
    timings.silentMinSeconds = timings.silentMaxSeconds = 30;
    speech->setTimings(timings);
    bar.press("voice");
    ASSERT_TRUE(speech->voiceEnabled());
    // Speech is started with the voice off so that it runs on the silent timings. Switching the
    // voice back on must not end it, as the ASSERT confirms, and it makes the next press a mute
    // instead of an unmute.
    speech->setVoiceEnabled(false);
    speech->speak("A long answer that is being spoken right now", NaliaEmotion::happy);
    speech->setVoiceEnabled(true);
    ASSERT_TRUE(speech->isSpeaking());
    bar.press("voice");
    EXPECT_FALSE(speech->voiceEnabled());
    EXPECT_FALSE(speech->isSpeaking());
    EXPECT_EQ(button("voice")["symbol"], "speaker.slash.fill");
    bar.press("voice");
    EXPECT_TRUE(speech->voiceEnabled());
    EXPECT_FALSE(speech->isSpeaking()) << "unmuting does not replay";
}

TEST_F(LayoutModelsTest, TheBottomColumnKeepsClearOfTheDockAndThePanel) {
    useGemini();
    start();
    FullLayoutModel layout(*controller);
    EXPECT_EQ(layout.leadingSpace(), FullLayoutModel::dockSpace);
    controller->setShowLeftDock(false);
    EXPECT_EQ(layout.leadingSpace(), 0);
    EXPECT_EQ(layout.trailingSpace(), 0);
    // Opening a panel reserves room on the trailing side only; the leading side depends on the
    // dock, which is hidden by now.
    controller->togglePanel(SidePanel::History);
    EXPECT_EQ(layout.trailingSpace(), 360);

    EXPECT_FALSE(layout.liveConsoleShown());
    // Forcing a state other than idle is enough to bring up the console, with no microphone or
    // call involved in the test.
    controller->setDebugLiveState(LiveState::Thinking);
    EXPECT_TRUE(layout.liveConsoleShown());

    EXPECT_FALSE(layout.reminderChipsShown());
    controller->reminders()->schedule("Tea", 600);
    EXPECT_TRUE(layout.reminderChipsShown());
    // Neither of these is tied to what was changed above: they stay hidden with a panel open, a
    // forced Thinking state and a reminder pending.
    EXPECT_FALSE(layout.wakeBannerShown());
    EXPECT_FALSE(layout.voiceNoticeShown());
}

TEST_F(LayoutModelsTest, TheCaptionShowsTheStreamButActsOnTheLastWholeReply) {
    useGemini();
    start();
    CaptionCardModel card(*controller);
    // The two leading newlines tell raw text from trimmed text: the card and the clipboard keep
    // them, while the body of the saved note is just "Hi".
    controller->appendNalia("\n\nHi", NaliaEmotion::happy, false);
    EXPECT_EQ(card.text(), "\n\nHi");
    EXPECT_FALSE(card.live());

    // The two delays of 300 ms split the reply into stages the test can catch: nothing received
    // yet, only "Part", and finally "Partial words".
    FakeHttpResponse slow = FakeHttpResponse::sse({sseEvent("Part"), sseEvent("ial words")},
                                                  std::chrono::milliseconds(300));
    slow.delayBeforeHead = std::chrono::milliseconds(300);
    server.enqueue(streamPath(model), slow);
    controller->send("Tell me");
    ASSERT_TRUE(QTest::qWaitFor([&] { return card.typing(); }, 5000));
    EXPECT_TRUE(card.live());
    // Typing ends with the first piece of text, but the card stays live until the whole reply is
    // in. The checks and actions up to waitForReplies() must run before the second piece arrives.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !card.typing(); }, 5000));
    EXPECT_TRUE(card.live());
    EXPECT_EQ(card.text(), "Part");

    card.save();
    const NaliaNote note = controller->notes()->notes().first();
    EXPECT_EQ(note.body, "Hi");
    EXPECT_EQ(note.category, "Nalia Reply");
    EXPECT_EQ(controller->macTasks()->recentTasks().first().title, "Saved Reply to Notes");
    EXPECT_EQ(controller->toast(), "📝 Saved reply to Notes");

    card.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "\n\nHi");
    EXPECT_EQ(controller->toast(), "Copied reply");
    waitForReplies();
    EXPECT_FALSE(card.live());
    EXPECT_EQ(card.text(), "Partial words");
    EXPECT_EQ(card.maxLines(), 5);
}

TEST_F(LayoutModelsTest, AnEmailCarriesTheReplyAsOneBodyField) {
    // The reply is full of characters with a meaning in a URL: an unescaped & or = would make
    // extra fields, # would start a fragment and cut the text short, and the line break has to
    // survive too.
    const QString reply = "Tom & Jerry = 2 #1?\nsubject=x";
    const QUrl url = CaptionCardModel::emailUrl(reply);
    EXPECT_EQ(url.scheme(), "mailto");
    // Comparing the whole list, not just the body, also proves that no second field such as a
    // subject was split off.
    EXPECT_EQ(QUrlQuery(url).queryItems(QUrl::FullyDecoded),
              (QList<std::pair<QString, QString>>{{"body", reply}}));
}

TEST_F(LayoutModelsTest, TheInputBarSendsWhatWasTypedOnceAndAlwaysEmptiesTheField) {
    useGemini();
    start();
    InputBarModel bar(*controller);
    server.setDefault(streamPath(model), FakeHttpResponse::sse(sseEvent("Sure")));
    const qsizetype lines = controller->messages().size();
    // submit() returns the text the field should hold afterwards, which is empty for blank input
    // too. Blank input adds no message, as the unchanged line count shows.
    EXPECT_EQ(bar.submit("   "), "");
    EXPECT_EQ(controller->messages().size(), lines);
    // Blank means empty after trimming: three spaces dim the button to 0.55, while " a " counts as
    // text and gets full opacity.
    EXPECT_EQ(InputBarModel::sendOpacity("   "), 0.55);
    EXPECT_EQ(InputBarModel::sendOpacity(" a "), 1.0);

    EXPECT_EQ(bar.submit("tell me a joke"), "");
    waitForReplies();
    QStringList userLines;
    // Replies land in the same list, so only the user's lines are collected. Exactly one entry
    // shows that the text was sent once.
    for (const ChatMessage &message : controller->messages())
        if (message.isUser)
            userLines.append(message.text);
    EXPECT_EQ(userLines, QStringList({"tell me a joke"}));
    EXPECT_EQ(bar.placeholder(),
              "Ask Nalia to play music, take a note, open apps… (Space to talk · "
              "Ctrl+K Hey Nalia)");
    EXPECT_EQ(bar.pushToTalkSymbol(), "mic.fill");
    EXPECT_EQ(bar.glowAmount(true), 0.25);
    EXPECT_EQ(bar.glowAmount(false), 0);
}

TEST_F(LayoutModelsTest, TheLiveConsoleSaysWhatSheIsDoing) {
    useGemini();
    start();
    LiveConsoleModel console(*controller);
    struct Case {
        LiveState state;
        bool bargeIn;
        QString title;
        QString detail;
        QColor color;
    };
    // Speaking has no fixed colour: it takes the settings' accent for the current emotion. It is
    // read once, so the emotion must not change while the cases run.
    const QColor accent = controller->settings()->accent(controller->currentEmotion());
    // Speaking is listed twice because its detail line depends on barge-in: with it on she can be
    // interrupted, with it off listening waits until she is done.
    const QList<Case> cases = {
        {LiveState::Idle, true, "Live mode", "Starting microphone…", LiveConsoleModel::idleColor},
        {LiveState::Listening, true, "Listening — say any command or chat",
         "Say \"Nalia play music\", \"take a note…\", or just talk.",
         LiveConsoleModel::listeningColor},
        {LiveState::Thinking, true, "Thinking & running desktop tasks…", "Working on it…",
         LiveConsoleModel::thinkingColor},
        {LiveState::Speaking, true, "Speaking", "Talk anytime to interrupt her.", accent},
        {LiveState::Speaking, false, "Speaking", "Listening resumes when she's done.", accent},
    };
    for (const Case &c : cases) {
        // One console goes through all the cases, so each case also checks that no title, detail
        // or colour lingers from the one before.
        controller->settings()->setBargeIn(c.bargeIn);
        controller->setDebugLiveState(c.state);
        EXPECT_EQ(console.title(), c.title);
        EXPECT_EQ(console.detail(), c.detail);
        EXPECT_EQ(console.stateColor(), c.color) << c.title.toStdString();
    }
    // This is read with the last case still in force, that is Speaking with barge-in off.
    EXPECT_EQ(console.glowAmount(), 0.25);
}

TEST_F(LayoutModelsTest, QuickPromptsFollowTheHourAndSendTheirExactText) {
    useGemini();
    start();
    QuickPromptsModel prompts(*controller);
    // The helper replaces the clock and then asks again, so the prompts must be worked out from
    // the clock at that moment. Minute 59 shows that only the hour counts: 4:59 is still night and
    // 9:59 still morning.
    const auto first = [&](int hour) {
        prompts.setClock([hour] { return QDateTime(QDate(2026, 2, 2), QTime(hour, 59)); });
        return prompts.prompts().first().toMap()["text"].toString();
    };
    // Most of these hours sit at the edges of a band: morning holds at 5 and 9, work at 10 and 13,
    // evening at 18 and 21. Night wraps past midnight, so 22, 0 and 4 give the same prompt.
    const QList<std::pair<int, QString>> cases = {
        {4, "Play late-night ambient music"},
        {5, "Good morning! What's on my calendar today?"},
        {9, "Good morning! What's on my calendar today?"},
        {10, "Play lo-fi work music"},
        {13, "Play lo-fi work music"},
        {14, "Play chill afternoon music"},
        {18, "Play relaxing evening music"},
        {21, "Play relaxing evening music"},
        {22, "Play late-night ambient music"},
        {0, "Play late-night ambient music"},
    };
    for (const auto &[hour, text] : cases)
        EXPECT_EQ(first(hour), text) << hour;
    // These hours touch every band at least once, so each list of prompts must hold six entries.
    for (const int hour : {4, 9, 10, 14, 18, 22})
        EXPECT_EQ(QuickPromptsModel::promptsFor(hour).size(), 6);
    EXPECT_EQ(QuickPromptsModel::promptsFor(15).at(1).text, "Set a 5 minute break timer");

    server.setDefault(streamPath(model), FakeHttpResponse::sse(sseEvent("Did you know…")));
    prompts.send("Tell me something deep to think about");
    waitForReplies();
    // The check is made on the request the server received, so a change to the text anywhere
    // between the chip and the network would show.
    EXPECT_EQ(requestText(streamPath(model)), "Tell me something deep to think about");
}

TEST_F(LayoutModelsTest, AMoodChipSetsTheMoodAndWidensItself) {
    useGemini();
    start();
    MoodChipsModel chips(*controller);
    // All lit names are returned, not just the first, so two lit chips or none at all would fail
    // the comparison.
    const auto selected = [&] {
        QStringList names;
        for (const QVariant &chip : chips.chips())
            if (chip.toMap()["selected"].toBool())
                names.append(chip.toMap()["name"].toString());
        return names;
    };
    EXPECT_EQ(chips.chips().size(), 7);
    EXPECT_EQ(selected(), QStringList({"Confident"}));
    // The label on a chip need not match the emotion's name: choosing 2 sets flirty, yet the lit
    // chip reads "Playful". Confident must go dark in the same step.
    chips.choose(2);
    EXPECT_EQ(controller->currentEmotion(), NaliaEmotion::flirty);
    EXPECT_EQ(selected(), QStringList({"Playful"}));
    EXPECT_EQ(chips.chips().at(3).toMap()["symbol"], "eyes");
}
