/*
 * Checks the model behind the main window: its title, the chat streak and achievement banners, the
 * launch greeting, the toolbar texts, the automation notice and the switch to and from the mini
 * window. The tests change the shared controller or character store and then read the model's
 * properties or count its signals, so they cover how the model reacts to changes made elsewhere.
 * No window is created. State that the model takes up on construction, such as the stored streak,
 * has to be set before frame() is called.
 */
#include "app/MainWindowModel.h"
#include "app/ChatStreak.h"
#include "characters/CharacterStore.h"
#include "controller/NaliaController.h"
#include "core/UserDefaults.h"
#include "platform/Preferences.h"
#include "voice/SpeechManager.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Holds no model itself: each test builds its own with frame(), after it has prepared preferences
// or picked launch arguments.
class MainWindowModelTest : public testing::Test {
protected:
    // Set before a test body runs, so it is in place before the test uses the controller.
    void SetUp() override { qputenv("NALIA_TEST_MUTE", "1"); }

    static NaliaController &controller() { return NaliaController::shared(); }

    // Builds a model with the given launch arguments, by default those of a plain start, and hands
    // over ownership. The short timings let banners come and go within the tests' waits.
    std::unique_ptr<MainWindowModel> frame(const QStringList &arguments = {"nalia"}) {
        auto model = std::make_unique<MainWindowModel>(controller(), arguments);
        model->setTiming({50ms, 300ms});
        return model;
    }
};

} // namespace

TEST_F(MainWindowModelTest, TheTitleIsTheCharactersName) {
    const auto model = frame();
    EXPECT_EQ(model->title(), "Nalia");
    QSignalSpy changed(model.get(), &MainWindowModel::titleChanged);
    CharacterStore::shared().setSelectedID("c2");
    EXPECT_EQ(model->title(), "Leo");
    CharacterStore::shared().setCustomName("c2", "Leonardo");
    EXPECT_EQ(model->title(), "Leonardo");
    // The switch and the rename must each be announced. A lower bound is used, as extra signals do
    // no harm.
    EXPECT_GE(changed.size(), 2);
}

// Only a new message of the user's counts; the second day in a row unlocks a banner that goes
// after its time.
TEST_F(MainWindowModelTest, TheStreakCountsTheUsersMessagesAndUnlocksItsBanner) {
    // Stored before the model is built: one day counted, the last of them yesterday. A message
    // today therefore continues the streak from 1 to 2; an older date would not be the day before.
    Preferences::standard().setDate(UserDefaults::streakLastDayKey,
                                    QDate::currentDate().addDays(-1));
    Preferences::standard().setInt(UserDefaults::streakCountKey, 1);
    const auto model = frame();
    EXPECT_EQ(model->streak(), 1);

    const ChatMessage reply = ChatMessage::make(false, "Hi!", NaliaEmotion::happy);
    // A companion's line changes the message list too, but it must not count as the user's
    // activity.
    controller().setMessages({reply});
    EXPECT_EQ(model->streak(), 1);
    EXPECT_FALSE(model->achievementShown());

    const ChatMessage mine = ChatMessage::make(true, "hello", NaliaEmotion::confident);
    controller().setMessages({reply, mine});
    EXPECT_EQ(model->streak(), 2);
    EXPECT_TRUE(model->achievementShown());
    EXPECT_EQ(model->achievementSymbol(), "flame.fill");
    EXPECT_EQ(model->achievementTitle(), "2-day chat streak!");
    EXPECT_EQ(model->achievementSubtitle(), "Keep it going tomorrow");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !model->achievementShown(); }, 2000));

    // Later messages that day, and a list of the same length, unlock nothing.
    controller().setMessages({reply, mine, ChatMessage::make(true, "again", {})});
    // Still three messages, but with another last text: a changed list without a longer one is not
    // a new message.
    controller().setMessages({reply, mine, ChatMessage::make(true, "other", {})});
    EXPECT_EQ(model->streak(), 2);
    EXPECT_FALSE(model->achievementShown());
}

TEST_F(MainWindowModelTest, ANewMemoryUnlocksItsBannerAndForgettingDoesNot) {
    const auto model = frame();
    controller().addMemory("Loves jazz");
    EXPECT_EQ(model->achievementTitle(), "New memory unlocked!");
    EXPECT_EQ(model->achievementSubtitle(), "Loves jazz");
    // The banner must be gone before the deletion, or the last check could not tell an old banner
    // from a new one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !model->achievementShown(); }, 2000));

    controller().deleteMemory(controller().memory().constFirst().id.toString());
    EXPECT_FALSE(model->achievementShown());
}

TEST_F(MainWindowModelTest, TheSettingsPanelOpensTheSettingsInstead) {
    const auto model = frame();
    QSignalSpy settings(model.get(), &MainWindowModel::settingsRequested);
    controller().setPanel(NaliaController::SidePanel::Settings);
    // The panel value serves just as a request: it is put back to None and turned into one signal,
    // so the same request can be made again.
    EXPECT_EQ(controller().panel(), NaliaController::SidePanel::None);
    EXPECT_EQ(settings.size(), 1);
}

TEST_F(MainWindowModelTest, TheWindowGreetsUnlessALaunchModeBroughtItUp) {
    // The greeting is the chat's latest line, and the spoken text is compared with it.
    const QString greeting = controller().messages().constLast().text;
    for (const QStringList &arguments :
         {QStringList{"nalia", "--speaktest"}, QStringList{"nalia", "--uishot", "u.png"}}) {
        const auto quiet = frame(arguments);
        QSignalSpy focus(quiet.get(), &MainWindowModel::focusInputRequested);
        quiet->appeared();
        // Gives a delayed greeting time to be spoken, so that its absence means something.
        QTest::qWait(150);
        EXPECT_EQ(focus.size(), 0);
        EXPECT_NE(controller().speech()->lastSpokenText(), greeting);
    }
    // The normal start comes last on purpose: once the greeting has been spoken, lastSpokenText()
    // would equal it and the quiet cases would fail.
    const auto model = frame();
    QSignalSpy focus(model.get(), &MainWindowModel::focusInputRequested);
    model->appeared();
    // The focus is requested during appeared() itself, while the speech may follow later and is
    // waited for.
    EXPECT_EQ(focus.size(), 1);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return controller().speech()->lastSpokenText() == greeting; }, 2000));
}

TEST_F(MainWindowModelTest, TheToolbarFollowsTheChatsPanelAndLiveMode) {
    const auto model = frame();
    EXPECT_EQ(model->chatsSymbol(), "bubble.left.and.bubble.right");
    model->openChats();
    EXPECT_EQ(controller().panel(), NaliaController::SidePanel::History);
    // The filled symbol marks the chats panel as open.
    EXPECT_EQ(model->chatsSymbol(), "bubble.left.and.bubble.right.fill");

    EXPECT_EQ(model->liveTitle(), "Live");
    // One toggle changes the title, symbol and help text together, as all three follow the live
    // state.
    model->toggleLive();
    EXPECT_EQ(model->liveTitle(), "End Live");
    EXPECT_EQ(model->liveSymbol(), "waveform.circle.fill");
    EXPECT_EQ(model->liveHelp(), "End Live conversation (Ctrl+L)");

    EXPECT_FALSE(model->carouselShown());
    model->toggleCharacters();
    EXPECT_TRUE(model->carouselShown());
}

// On this desktop no application can refuse to be controlled, so the notice never shows.
TEST_F(MainWindowModelTest, TheAutomationNoticeNeedsADesktopThatCanRefuse) {
    const auto model = frame();
    // The notice stays hidden, yet its title is still built from the app's name.
    controller().setAutomationDeniedApp(QStringLiteral("Music"));
    EXPECT_FALSE(model->automationAlertShown());
    EXPECT_EQ(model->automationAlertTitle(), "Allow Nalia to control Music");
    // Without a name the title falls back to "this app" instead of leaving a gap.
    controller().setAutomationDeniedApp(std::nullopt);
    EXPECT_EQ(model->automationAlertTitle(), "Allow Nalia to control this app");
    EXPECT_EQ(model->automationAlertMessage(),
              "macOS blocked the request. In System Settings ▸ Privacy & Security ▸ Automation, "
              "turn on the app under Nalia.");
}

// The split layout comes into view again as the mini window goes; the mini window greets itself.
TEST_F(MainWindowModelTest, LeavingTheMiniWindowAppearsAgain) {
    const auto model = frame();
    QSignalSpy focus(model.get(), &MainWindowModel::focusInputRequested);
    QSignalSpy mini(model.get(), &MainWindowModel::miniChanged);
    controller().setMiniMode(true);
    EXPECT_TRUE(model->mini());
    // Going into the mini window must not ask for the main input's focus, as that layout is
    // leaving the view.
    EXPECT_EQ(focus.size(), 0);
    controller().setMiniMode(false);
    EXPECT_FALSE(model->mini());
    // One request after the whole round trip, made on the way back; miniChanged fires twice, once
    // in each direction.
    EXPECT_EQ(focus.size(), 1);
    EXPECT_EQ(mini.size(), 2);
}
