/*
 * Drives the main view, its status pill and the sidebar against the shared controller, and checks
 * the texts, flags, sounds and stored data that result. Most tests act through the view or sidebar
 * and then read both that object and the controller, which shows that the two agree. Replies come
 * from the client's offline path after a short delay, so tests that need one wait for it. Because
 * the controller, character store and preferences are shared objects, the fixture resets what it
 * relies on before each test, and counts of stored items are compared with values read at run
 * time.
 */
#include "ai/NaliaAIClient.h"
#include "app/ArcadeSidebar.h"
#include "app/MainWindowModel.h"
#include "app/NaliaMainView.h"
#include "app/StageStatus.h"
#include "automation/NotesCenter.h"
#include "automation/ReminderCenter.h"
#include "characters/CharacterStore.h"
#include "controller/NaliaController.h"
#include "core/NaliaStore.h"
#include "core/UserDefaults.h"
#include "platform/NotesFolder.h"
#include "platform/Preferences.h"
#include "support/QmlFixture.h"
#include "support/TestSupport.h"
#include "ui/ArcadeFX.h"
#include "voice/SpeechManager.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using LiveState = NaliaController::LiveState;
using Panel = NaliaController::SidePanel;

namespace {

// Builds a window model and a view on the shared controller for each test. SetUp runs after these
// members are constructed, so the view also sees the changes made by the reset.
class MainViewTest : public testing::Test {
protected:
    // Puts the shared state back to a new chat, no panel, no focus session and the character
    // "nalia". The 10 ms reply delay keeps waiting tests short.
    void SetUp() override {
        qputenv("NALIA_TEST_MUTE", "1");
        controller().newChat();
        controller().setPanel(Panel::None);
        controller().stopFocusSession();
        controller().ai()->setOfflineReplyDelay(10ms);
        CharacterStore::shared().setSelectedID("nalia");
    }

    static NaliaController &controller() { return NaliaController::shared(); }

    // Counts the user's messages in the current chat, which shows whether a submit really sent
    // something.
    int userLines() const {
        const QList<ChatMessage> &messages = controller().messages();
        return int(std::count_if(messages.cbegin(), messages.cend(),
                                 [](const ChatMessage &m) { return m.isUser; }));
    }

    // The companion's line after the user's last one.
    bool awaitReply() {
        // Spins the event loop for up to 5 s until no reply is pending and the last message but
        // one is the user's. The second condition matters: right after a reset nothing is pending
        // either, but the greeting alone is no reply. The size check keeps size() - 2 from going
        // below zero.
        return QTest::qWaitFor(
            [] {
                const QList<ChatMessage> &messages = controller().messages();
                return !controller().replyPending() && messages.size() >= 2 &&
                       messages.at(messages.size() - 2).isUser;
            },
            5000);
    }

    // The order of these members counts: the view takes a reference to frame, so frame must be
    // built before it and destroyed after it.
    MainWindowModel frame{controller(), {"nalia"}};
    NaliaMainView view{controller(), frame};
    // Records each sound's name as the signal's first argument, so tests can check both how many
    // played and which.
    QSignalSpy sounds{&ArcadeFX::shared(), &ArcadeFX::played};
};

} // namespace

TEST(StageStatus, FollowsTheLiveStateThenTheWakeWordThenTheVoiceNotice) {
    using I = StageStatus::Inputs;
    // Its first 28 characters are "The cloud voice could not be", which is what the pill should
    // show.
    const QString longNotice = "The cloud voice could not be reached just now";
    // The rows are arranged to prove precedence. Speaking wins although the wake word flags and a
    // "quota" notice are set too, and "Say “Hey Leo”" wins over the same notice. When idle without
    // a wake word, a notice about a quota or rate limit becomes "Backup voice", while another text
    // is cut to 28 characters. The row with the trailing false has a notice but expects no pill.
    const struct {
        I inputs;
        QString symbol; // empty: no pill
        QString text;
    } cases[] = {
        {{LiveState::Thinking}, "ellipsis", "Thinking…"},
        {{LiveState::Speaking, {}, true, true, "quota"}, "speaker.wave.2.fill", "Speaking"},
        {{LiveState::Listening}, "waveform", "Listening…"},
        {{LiveState::Listening, "open the door"}, "waveform", "“open the door”"},
        {{LiveState::Idle, {}, true, true, {}, true, "Leo"}, "ear", "Heard “Leo”…"},
        {{LiveState::Idle, {}, true, false, "quota", true, "Leo"}, "ear", "Say “Hey Leo”"},
        {{LiveState::Idle, {}, false, false, "Daily QUOTA used up"},
         "bolt.horizontal.circle.fill",
         "Backup voice"},
        {{LiveState::Idle, {}, false, false, "Rate Limit hit"},
         "bolt.horizontal.circle.fill",
         "Backup voice"},
        {{LiveState::Idle, {}, false, false, longNotice},
         "bolt.horizontal.circle.fill",
         longNotice.left(28)},
        {{LiveState::Idle, {}, false, false, longNotice, false}, {}, {}},
        {{LiveState::Idle}, {}, {}},
    };
    for (const auto &c : cases) {
        const auto status = StageStatus::of(c.inputs);
        // An empty symbol in the table stands for an empty optional, so the fields are compared
        // just when a status came back.
        EXPECT_EQ(status.has_value(), !c.symbol.isEmpty()) << c.text.toStdString();
        if (status) {
            EXPECT_EQ(status->symbol, c.symbol);
            EXPECT_EQ(status->text, c.text);
        }
    }
    // The cut counts what the user sees as one character.
    const QString flags = QString("🇫🇷").repeated(30);
    // One flag is two code points, or four UTF-16 units. Cutting 30 flags at 28 units would leave
    // 7 of them; the expected result keeps 28 whole flags, which is 112 units.
    EXPECT_EQ(StageStatus::of({LiveState::Idle, {}, false, false, flags})->text,
              QString("🇫🇷").repeated(28));
}

TEST(StageStatus, TheFocusCountdownTruncatesAndNeverGoesBelowZero) {
    // A fixed time is passed in as now, so the results don't depend on the clock.
    const QDateTime now(QDate(2026, 3, 1), QTime(9, 0));
    EXPECT_EQ(NaliaMainView::countdown("Deep Focus", now.addSecs(25 * 60), now),
              "Deep Focus 25:00");
    // 59.9 s shows as 00:59; rounding would give 01:00.
    EXPECT_EQ(NaliaMainView::countdown("Deep Focus", now.addMSecs(59'900), now),
              "Deep Focus 00:59");
    // Minutes run on past 59 instead of turning into hours.
    EXPECT_EQ(NaliaMainView::countdown("Study", now.addSecs(120 * 60), now), "Study 120:00");
    // An end that passed 5 s ago is held at 00:00.
    EXPECT_EQ(NaliaMainView::countdown("Study", now.addSecs(-5), now), "Study 00:00");
}

TEST_F(MainViewTest, AFreshChatShowsTheGreetingTheChipsAndTheCharacter) {
    EXPECT_EQ(view.name(), "Nalia");
    EXPECT_EQ(view.tagline(), view.tagline().toUpper());
    EXPECT_FALSE(view.tagline().isEmpty());
    EXPECT_EQ(view.placeholder(), "Message Nalia…");
    EXPECT_EQ(view.caption(), controller().messages().constFirst().text);
    // The number counts messages of the current chat, here the greeting alone. After one question
    // and its reply it reads 3.
    EXPECT_EQ(view.chatsTitle(), "Chats (1)");
    EXPECT_TRUE(view.chipsShown());
    QStringList chips;
    for (const QVariant &chip : NaliaMainView::suggestions())
        chips << chip.toMap().value("text").toString();
    EXPECT_EQ(chips, QStringList({"Open Chats", "How’s my computer?", "Play some music",
                                  "Start 25m Focus", "Summarize clipboard", "Tell me a joke"}));
    // The badge counts conversations and starts at 1, even when the controller reports none.
    EXPECT_EQ(view.chatsBadge(), QString::number(std::max(1, controller().conversationCount())));
    EXPECT_EQ(view.streakText().isEmpty(), frame.streak() == 0);

    // Typing hides the chips, clearing brings them back.
    view.setInput("h");
    EXPECT_FALSE(view.chipsShown());
    view.setInput("");
    EXPECT_TRUE(view.chipsShown());
}

TEST_F(MainViewTest, ReturnSendsTheTrimmedTextOnceAndTheReplyShowsInTheBubble) {
    view.setInput("  tell me a joke  ");
    EXPECT_TRUE(view.sendShown());
    view.submit();
    EXPECT_EQ(view.input(), "");
    // Index 0 is the greeting, so the sent line sits at 1, without its outer spaces.
    EXPECT_EQ(controller().messages().at(1).text, "tell me a joke");
    EXPECT_FALSE(view.chipsShown());
    ASSERT_TRUE(awaitReply());
    EXPECT_TRUE(view.caption().startsWith("Why do I wear sunglasses indoors?"));
    EXPECT_FALSE(view.thinking());
    EXPECT_EQ(view.chatsTitle(), "Chats (3)");
    // The key is the id of the message shown, so it changes when a new reply arrives.
    EXPECT_EQ(view.bubbleKey(), controller().messages().constLast().id.toString());
    EXPECT_EQ(view.streakText(), QString::number(frame.streak()) + "-day streak");
    // The message just sent counts for today, so the streak can't be 0 here.
    EXPECT_GE(frame.streak(), 1);

    view.submit(); // a second Return finds the field empty
    EXPECT_EQ(userLines(), 1);
    // One sound for two submits: the empty one stays silent.
    EXPECT_EQ(sounds.count(), 1);
    EXPECT_EQ(sounds.at(0).at(0).toString(), "Tink");
}

TEST_F(MainViewTest, BlankInputSendsNothingPlaysNothingAndKeepsItsText) {
    // Rejected text is left as typed, not trimmed or cleared, for spaces, tabs and line breaks
    // alike.
    for (const QString blank : {"   ", " \t ", "\n\n"}) {
        view.setInput(blank);
        view.submit();
        EXPECT_EQ(view.input(), blank);
    }
    EXPECT_EQ(userLines(), 0);
    EXPECT_EQ(sounds.count(), 0);
    // Only spaces and tabs hide the send button; pasted line breaks show it.
    view.setInput(" \t ");
    EXPECT_FALSE(view.sendShown());
    view.setInput("\n\n");
    EXPECT_TRUE(view.sendShown());
}

TEST_F(MainViewTest, WhileAReplyIsAwaitedTheBubbleThinks) {
    // Replaces the fixture's 10 ms, so the waiting state lasts long enough to be seen.
    controller().ai()->setOfflineReplyDelay(300ms);
    QStringList captions;
    // Connected before suggest(), because the bubble may change during that call. Captions are
    // kept just while the view is thinking, which leaves the final reply out.
    QObject::connect(&view, &NaliaMainView::bubbleChanged, [&] {
        if (view.thinking())
            captions << view.caption();
    });
    view.suggest("Tell me a joke");
    EXPECT_EQ(view.thinkingText(), "Nalia is thinking…");
    ASSERT_TRUE(awaitReply());
    EXPECT_FALSE(captions.isEmpty());
    // value(0) gives an empty string for an empty list, where at(0) would assert and end the run.
    EXPECT_EQ(captions.value(0), "Thinking…");
    EXPECT_EQ(userLines(), 1);
}

TEST_F(MainViewTest, CopyPutsTheLastReplyOnTheClipboardAndNothingWithoutOne) {
    QSignalSpy toasts(&controller(), &NaliaController::toastChanged);
    controller().setMessages({});
    // A known text on the clipboard shows that copying without a reply leaves it alone, and the
    // toast count shows that no success is claimed.
    QGuiApplication::clipboard()->setText("kept");
    view.copyReply();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_EQ(toasts.count(), 0);

    controller().setMessages({ChatMessage::make(false, "Hello there", NaliaEmotion::happy)});
    view.copyReply();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Hello there");
    EXPECT_EQ(controller().toastForView(), "Copied reply");
}

TEST_F(MainViewTest, TheDockTogglesPanelsAndTheFocusSession) {
    // Asking for another panel switches straight to it; asking for the open one closes it.
    view.togglePanel(int(Panel::Notes));
    EXPECT_EQ(view.panel(), int(Panel::Notes));
    view.togglePanel(int(Panel::Tasks));
    EXPECT_EQ(view.panel(), int(Panel::Tasks));
    view.togglePanel(int(Panel::Tasks));
    EXPECT_EQ(view.panel(), int(Panel::None));

    QSignalSpy ticks(&view, &NaliaMainView::focusChanged);
    view.toggleFocus();
    EXPECT_TRUE(view.focusOn());
    EXPECT_EQ(controller().focusLabel(), "Deep Focus");
    // The prefix fits both 25:00 and 24:59, so a second passing before the check does no harm.
    EXPECT_TRUE(view.focusText().startsWith("Deep Focus 2")) << view.focusText().toStdString();
    EXPECT_EQ(controller().toastForView(), "🎯 25m Deep Focus started!");
    EXPECT_TRUE(ticks.wait(1500)); // the countdown ticks
    view.toggleFocus();
    EXPECT_FALSE(view.focusOn());
    EXPECT_EQ(view.focusText(), "");
    EXPECT_EQ(controller().toastForView(), "⏹ Focus session ended");
    // Three panel toggles and two focus toggles, with one sound each.
    EXPECT_EQ(sounds.count(), 5);
}

TEST_F(MainViewTest, PickingACharacterGreetsCelebratesAndClosesTheCarousel) {
    // Short times let the carousel and the confetti finish within the one-second waits below.
    view.setTiming({50ms, 150ms});
    view.setCarouselShown(true);
    view.pick("c2");
    EXPECT_EQ(CharacterStore::shared().selectedID(), "c2");
    EXPECT_EQ(view.name(), "Leo");
    EXPECT_EQ(view.placeholder(), "Message Leo…");
    EXPECT_TRUE(view.confetti());
    EXPECT_EQ(controller().toastForView(), "Leo joined the party!");
    // The chat held no user message, so the old greeting was replaced by Leo's instead of being
    // followed by it.
    ASSERT_EQ(controller().messages().size(), 1);
    EXPECT_TRUE(controller().messages().constFirst().text.contains("Leo"));
    EXPECT_EQ(sounds.at(0).at(0).toString(), "Purr");
    // The carousel stays open right after the pick and closes a moment later.
    EXPECT_TRUE(view.carouselShown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view.carouselShown(); }, 1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view.confetti(); }, 1000));

    // A chat the user wrote in keeps its lines.
    const QList<ChatMessage> chat = {ChatMessage::make(false, "Hi", NaliaEmotion::happy),
                                     ChatMessage::make(true, "hello", NaliaEmotion::confident)};
    // One user line is enough to protect the chat: the whole list is compared, so neither a
    // replacement nor an added greeting would pass.
    controller().setMessages(chat);
    view.pick("nalia");
    EXPECT_EQ(controller().messages(), chat);
}

TEST_F(MainViewTest, TheToastWaitsWhileAnAchievementShows) {
    frame.setTiming({50ms, 200ms});
    controller().flash("Hello");
    EXPECT_EQ(view.toast(), "Hello");
    frame.unlock("flame.fill", "2-day chat streak!", "Keep it going tomorrow");
    // The controller still has its toast; the view holds it back while the achievement is up.
    EXPECT_EQ(view.toast(), "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frame.achievementShown(); }, 1000));
    // Compared with the controller's current toast, not with "Hello", which may have run out
    // during the wait.
    EXPECT_EQ(view.toast(), controller().toastForView());
}

TEST_F(MainViewTest, SidebarTilesCountAndAct) {
    ArcadeSidebar sidebar(controller(), frame);
    // Fetches the tiles anew on each call, so it shows the state after an action. Rows are found
    // by position, so reordering the tiles breaks these checks.
    const auto subtitle = [&](int row) {
        return sidebar.tiles().at(row).toMap().value("subtitle").toString();
    };
    EXPECT_EQ(subtitle(0),
              QString::number(std::max(1, controller().conversationCount())) + " chats");
    EXPECT_EQ(subtitle(2), QString::number(controller().notes()->notes().size()) + " saved");
    EXPECT_EQ(subtitle(3), "100% battery");
    EXPECT_EQ(subtitle(4), "25m Pomodoro");
    EXPECT_EQ(subtitle(5), QString::number(controller().memory().size()) + " facts");

    sidebar.activate("chats");
    EXPECT_EQ(controller().panel(), Panel::History);
    sidebar.activate("notes");
    EXPECT_EQ(controller().panel(), Panel::Notes);
    sidebar.activate("focus");
    EXPECT_EQ(subtitle(4), "Active now");
    sidebar.activate("focus");
    EXPECT_EQ(subtitle(4), "25m Pomodoro");

    QSignalSpy settings(&frame, &MainWindowModel::settingsRequested);
    sidebar.activate("memory");
    // The memory tile stores its tab and asks for the settings. The settings tile below asks too
    // but leaves the stored tab alone, so the window would open where it last was.
    EXPECT_EQ(Preferences::standard().stringValue(UserDefaults::settingsTabKey), "memory");
    sidebar.activate("settings");
    EXPECT_EQ(settings.count(), 2);
    EXPECT_EQ(Preferences::standard().stringValue(UserDefaults::settingsTabKey), "memory");
}

TEST_F(MainViewTest, TheSidebarListsPendingRemindersAndCancelsTheOneClicked) {
    ArcadeSidebar sidebar(controller(), frame);
    QmlFixture column(
        QUrl("qrc:/Nalia/SidebarColumn.qml"),
        {{"sidebar", QVariant::fromValue(&sidebar)}, {"view", QVariant::fromValue(&view)}},
        QSize(280, 1400));
    ASSERT_TRUE(column.ok()) << column.errors().toStdString();
    ASSERT_TRUE(column.show());
    ReminderCenter &reminders = *controller().reminders();
    auto *list = column.find<QQuickItem>("reminders");
    ASSERT_NE(list, nullptr);
    // The list takes no room on screen until there is a reminder to show.
    EXPECT_FALSE(list->isVisible());

    reminders.schedule("Tea", 600);
    reminders.schedule("Walk", 900);
    EXPECT_TRUE(list->isVisible());
    column.grab(); // lays out the new rows
    // Both rows have a button of this name. The search yields Tea's, and the check that Walk
    // remains proves that a click cancels its own row.
    auto *firstCancel = column.find<QQuickItem>("cancelReminder");
    ASSERT_NE(firstCancel, nullptr);
    column.click(firstCancel);
    ASSERT_EQ(reminders.items().size(), 1);
    EXPECT_EQ(reminders.items().first().title, "Walk");
    // Removing the last reminder hides the list again.
    reminders.cancel(reminders.items().first().id);
    EXPECT_FALSE(list->isVisible());
}

TEST_F(MainViewTest, AQuickNoteIsKeptExportedAndToasted) {
    ArcadeSidebar sidebar(controller(), frame);
    // A blank note is refused like a blank message: the text stays and no sound plays.
    sidebar.setNewNote("   ");
    sidebar.saveNote();
    EXPECT_EQ(sidebar.newNote(), "   ");
    EXPECT_EQ(sounds.count(), 0);

    // Notes may already exist in the shared store, so the test looks for one more than before, not
    // for a fixed number.
    const qsizetype before = controller().notes()->notes().size();
    sidebar.setNewNote("  remember to water the basil on the balcony today  ");
    sidebar.saveNote();
    EXPECT_EQ(sidebar.newNote(), "");
    ASSERT_EQ(controller().notes()->notes().size(), before + 1);
    // New notes go to the front of the list.
    const NaliaNote note = controller().notes()->notes().constFirst();
    // The title is the start of the note with a capital letter, ending after "on"; the body keeps
    // all the words as typed, without the outer spaces.
    EXPECT_EQ(note.title, "Remember to water the basil on");
    EXPECT_EQ(note.body, "remember to water the basil on the balcony today");
    EXPECT_EQ(note.category, "Quick Note");
    EXPECT_EQ(sounds.at(0).at(0).toString(), "Glass");
    // The export finishes after saveNote() has returned, so the file is checked once the toast
    // reports it.
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return controller().toastForView() == "Note saved to the Notes folder"; }, 5000));
    EXPECT_TRUE(QFile::exists(NotesFolder::defaultDir() + "/" + note.title + ".md"));
    EXPECT_EQ(view.notesBadge(), QString::number(before + 1));
}

TEST(Sidebar, TheChatsTileTellsOfSavedChatsThatCouldNotBeRead) {
    // Valid JSON, but not a saved chat. It is written before this test asks for the shared
    // controller, and the test avoids the MainViewTest fixture, whose SetUp would use the
    // controller first.
    TestSupport::writeFile(NaliaStore::conversationsPath(), R"([{"id": "not a chat"}])");
    NaliaController &controller = NaliaController::shared();
    MainWindowModel frame{controller, {"nalia"}};
    const ArcadeSidebar sidebar(controller, frame);
    EXPECT_EQ(sidebar.tiles().first().toMap().value("subtitle").toString(),
              "⚠️ File unreadable");
}
