/*
 * Drives the real main window on a display with synthetic keys and clicks, and checks what it
 * shows. The fixture starts the app in SetUp and waits for its first drawn frame; the tests then
 * act through the window or through the controller and view models, and look items up by object
 * name. Effects that take time are polled with qWaitFor, which keeps the event loop running, while
 * plain expectations check what must hold at once. The controller and the character store are
 * shared objects that outlive a fixture. The tests at the end build their own app to follow
 * closing, startup and the icon.
 */
#include "ai/NaliaAIClient.h"
#include "app/NaliaApp.h"
#include "app/SingleInstance.h"
#include "characters/CharacterStore.h"
#include "controller/NaliaController.h"
#include "platform/AppPaths.h"
#include "platform/StartupQueue.h"
#include "settings/AppIconManager.h"
#include "settings/AppIconTheme.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Items made by repeaters have no object parent: look through the item tree.
QQuickItem *findItem(QQuickItem *root, const QString &name) {
    // The null check and the match share one return: a null root gives null, a match gives the
    // item itself. The search goes depth first, so of two items with the same name the one in the
    // earlier child's subtree is found.
    if (!root || root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

// The main window as a person meets it: muted, no key, the offline replies quick.
class MainWindowContent : public testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use window without
    // checking it. Muting and the short reply delay are set before start(), so they already hold
    // when the app comes up.
    void SetUp() override {
        qputenv("NALIA_TEST_MUTE", "1");
        controller().ai()->setOfflineReplyDelay(10ms);
        ASSERT_TRUE(nalia.start());
        window = nalia.mainWindow();
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // The bubble, the chips and the panels' slot come with the first frame drawn.
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->property("drawn").toBool(); }));
    }

    static NaliaController &controller() { return NaliaController::shared(); }

    // A missing name is reported as a failure but still comes back as null. Where an item may
    // rightly be absent, call findItem directly, as carouselShown() does.
    QQuickItem *item(const char *name) const {
        QQuickItem *found = findItem(window->contentItem(), name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A property that does not exist reads as an empty string, so an expectation of "" also passes
    // on an item that has no text at all.
    QString text(const char *name) const { return item(name)->property("text").toString(); }
    // Mapping to the scene takes in the position and scale of the parents, so rectangles of items
    // in different branches of the tree can be compared with each other.
    QRectF sceneRect(const char *name) const {
        QQuickItem *it = item(name);
        return it->mapRectToScene(QRectF(0, 0, it->width(), it->height()));
    }
    // Scene coordinates are the window's own, so the centre can be clicked as it is. The place is
    // worked out once, at the moment of the call: an item still sliding in must settle first.
    void click(const char *name) const {
        QTest::mouseClick(window, Qt::LeftButton, {}, sceneRect(name).center().toPoint());
    }
    // The bubble a new message replaced has left, as long as the new one took to come in.
    bool bubbleSettled() const {
        // Opacity 0 marks the end of the change; the item itself stays in the tree, which is why
        // it can be looked up again on each poll.
        return QTest::qWaitFor([this] { return item("leavingBubble")->opacity() == 0; }, 2000);
    }
    // Tells whether the carousel exists, not whether it is opaque: it stays true while the
    // carousel fades out and turns false once the item is gone.
    bool carouselShown() const { return findItem(window->contentItem(), "carousel") != nullptr; }
    // Lets bindings, layouts and animations catch up.
    static void settle(std::chrono::milliseconds time = 100ms) { QTest::qWait(int(time.count())); }

    // Built with the fixture, before SetUp runs, but not started until SetUp calls start().
    NaliaApp nalia{controller(), {"nalia", "--uishot"}};
    QQuickWindow *window = nullptr;
};

} // namespace

TEST_F(MainWindowContent, TheStageGreetsAndAnswersWhatIsTyped) {
    EXPECT_EQ(window->title(), "Nalia");
    EXPECT_EQ(text("characterName"), "Nalia");
    EXPECT_EQ(item("messageField")->property("placeholderText").toString(), "Message Nalia…");
    // The greeting, cut to the bubble's four lines when it is longer.
    const QString greeting = controller().messages().constFirst().text;
    // A cut caption must be the start of the greeting plus the ellipsis: "Good mor…" loses its
    // last character and "Good mor" has to begin the greeting.
    const QString caption = text("caption");
    EXPECT_TRUE(caption == greeting ||
                (caption.endsWith(u'…') && greeting.startsWith(caption.chopped(1))))
        << caption.toStdString();
    EXPECT_TRUE(item("suggestionChips")->isVisible());
    EXPECT_FALSE(item("streakPill")->isVisible());
    // Tooltips name the keys as the menus bind them.
    EXPECT_EQ(item("newChatButton")->property("help").toString(), "Start a New Chat (Ctrl+N)");
    EXPECT_EQ(item("bubbleCopy")->property("help").toString(), "Copy reply (Ctrl+Shift+C)");

    item("messageField")->forceActiveFocus();
    // The keys go to the window, which passes them to the focused field, so this covers typing and
    // not just setting the text. The spaces at both ends are typed as well.
    for (const char key : std::string("  tell me a joke  "))
        QTest::keyClick(window, key);
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(text("messageField"), "");
    // Three messages are the greeting, the typed line and the reply.
    ASSERT_TRUE(QTest::qWaitFor([] { return controller().messages().size() == 3; }, 5000));
    settle();
    EXPECT_TRUE(text("caption").startsWith("Why do I wear sunglasses indoors?"));
    EXPECT_FALSE(item("suggestionChips")->isVisible());
    EXPECT_TRUE(item("streakPill")->isVisible());
    // The pill may be hidden only while the controller is idle; in another live state it has to
    // show.
    EXPECT_TRUE(item("statusPill")->isVisible() ||
                controller().liveState() == NaliaController::LiveState::Idle);
    // The field was emptied by the first Return, so a second one has nothing to send and the count
    // stays at 3.
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(controller().messages().size(), 3);
}

// Replies are shown as text, and a long unbroken one wraps inside the column.
TEST_F(MainWindowContent, ALongOrMarkedUpReplyStaysPlainAndInsideTheColumn) {
    // Kept from before the long reply, to show further down that the reply does not push the input
    // bar away.
    const QRectF bar = sceneRect("inputBar");
    // The tags must come through as characters. Shown as rich text, the first would turn into bold
    // type and the second into an image to load.
    const QString marked = "<b>green</b> tea <img src=\"http://127.0.0.1:9/x.png\">";
    controller().setMessages({ChatMessage::make(false, marked, NaliaEmotion::happy)});
    settle();
    EXPECT_EQ(text("caption"), marked);
    EXPECT_EQ(item("caption")->property("textFormat").toInt(), 0); // Text.PlainText

    // Without a space there is no word boundary to break at, so the text stays within the width
    // only if it may wrap in the middle of a word. At 5000 characters it also overruns the four
    // lines and must end in the ellipsis.
    controller().setMessages({ChatMessage::make(false, QString(5000, 'x'), NaliaEmotion::happy)});
    settle();
    EXPECT_LE(item("caption")->property("lineCount").toInt(), 4);
    EXPECT_TRUE(text("caption").endsWith(u'…'));
    const QRectF bubble = sceneRect("replyBubble");
    const QRectF stage = sceneRect("stageColumn");
    EXPECT_LE(bubble.width(), 680);
    EXPECT_TRUE(stage.contains(bubble)) << bubble.x() << " " << bubble.width();
    EXPECT_EQ(sceneRect("inputBar").bottom(), bar.bottom());
    EXPECT_LT(bubble.bottom(), sceneRect("inputBar").top());
}

// The reply is text to read and to copy from: a drag over its first word and the copy key
// put that word on the clipboard, and Space still talks.
TEST_F(MainWindowContent, APartOfTheReplyCanBeSelectedAndCopied) {
    controller().setMessages({ChatMessage::make(false, "Green tea, please", NaliaEmotion::happy)});
    // The drag aims at points on the caption, so the bubble change has to be over before those
    // points are worked out.
    ASSERT_TRUE(bubbleSettled());
    QQuickItem *caption = item("caption");
    ASSERT_EQ(text("caption"), "Green tea, please");
    // Turns a cursor position in the text into a window point. Position 0 lies before the "G" and
    // position 5 after the "n", so a drag from one to the other covers exactly "Green", whatever
    // the font.
    const auto scenePoint = [caption](int position) {
        QRectF box;
        QMetaObject::invokeMethod(caption, "positionToRectangle", Q_RETURN_ARG(QRectF, box),
                                  Q_ARG(int, position));
        return caption->mapToScene(box.center()).toPoint();
    };
    QTest::mousePress(window, Qt::LeftButton, {}, scenePoint(0));
    QTest::mouseMove(window, scenePoint(5));
    QTest::mouseRelease(window, Qt::LeftButton, {}, scenePoint(5));
    EXPECT_EQ(caption->property("selectedText").toString(), "Green");
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Green");
}

// A new message replaces the bubble: the old one shrinks and fades out under the new one.
TEST_F(MainWindowContent, TheReplacedBubbleLeavesAsTheNewOneComesIn) {
    controller().setMessages({ChatMessage::make(false, "Old reply", NaliaEmotion::happy)});
    // The leaving bubble must be back at opacity 0 from the first change, or the rise awaited
    // below could be left over from that one.
    ASSERT_TRUE(bubbleSettled());
    QQuickItem *leaving = item("leavingBubble");
    controller().setMessages(controller().messages() +
                             QList{ChatMessage::make(false, "New reply", NaliaEmotion::happy)});
    // Read without waiting: the old text has to be handed to the leaving bubble in the same step
    // that puts the new one in place.
    EXPECT_EQ(findItem(leaving, "leavingCaption")->property("text").toString(), "Old reply");
    // The rise is awaited before the fall. Opacity is 0 at rest, so waiting for 0 alone would pass
    // before the bubble had shown at all.
    EXPECT_TRUE(QTest::qWaitFor([&] { return leaving->opacity() > 0.3; }, 500));
    EXPECT_TRUE(QTest::qWaitFor([&] { return leaving->opacity() == 0; }, 2000));
    EXPECT_EQ(text("caption"), "New reply");
    EXPECT_EQ(item("replyBubble")->opacity(), 1);
}

// The search command from the keyboard leaves the cursor in the chats' search field, whether
// the chats were closed or open.
TEST_F(MainWindowContent, SearchHistoryPutsTheCursorInTheSearchFieldOpenOrNot) {
    ASSERT_EQ(controller().panel(), NaliaController::SidePanel::None);
    // The first pass finds the panel closed and opens it; the second finds it open from the first.
    for (const char *chats : {"closed", "open"}) {
        // Takes the cursor out of the search field again, so that the second pass has to move it
        // and cannot pass on the first one's focus.
        item("messageField")->forceActiveFocus();
        QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(controller().panel(), NaliaController::SidePanel::History) << chats;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // Looked up on every poll, and with findItem, because the field may not exist
                // until the panel's content has been made.
                QQuickItem *field = findItem(item("sidePanelSlot"), "searchField");
                return field && field->hasActiveFocus();
            },
            3000))
            << chats;
    }
    // The controller outlives this fixture, so the panel is closed again by hand.
    controller().setPanel(NaliaController::SidePanel::None);
}

TEST_F(MainWindowContent, TheDockOpensPanelsFocusAndTheCarousel) {
    // One dock button opens a panel, another button swaps it for its own, and the same button
    // again closes it: None, History, Notes, None.
    click("dockChats");
    EXPECT_EQ(controller().panel(), NaliaController::SidePanel::History);
    settle(600ms);
    EXPECT_NE(item("sidePanelSlot")->findChild<QQuickItem *>("searchField"), nullptr);
    click("dockNotes");
    EXPECT_EQ(controller().panel(), NaliaController::SidePanel::Notes);
    settle(600ms);
    EXPECT_NE(findItem(item("sidePanelSlot"), "titleField"), nullptr);
    click("dockNotes");
    EXPECT_EQ(controller().panel(), NaliaController::SidePanel::None);

    click("dockFocus");
    EXPECT_TRUE(controller().focusEndDate().has_value());
    settle();
    EXPECT_TRUE(item("focusCountdown")->isVisible());
    // The countdown is itself the button that ends the session, so the end date is cleared by
    // clicking it.
    click("focusCountdown");
    EXPECT_FALSE(controller().focusEndDate().has_value());

    click("dockCast");
    EXPECT_TRUE(carouselShown());
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !carouselShown(); }, 1000));

    click("dockCast");
    // The cards must reach their resting place first, since the click goes to where the card is at
    // that moment.
    settle(400ms);
    click("card-c2");
    // One pick has to reach the store, the field's placeholder and the window title, and then
    // close the carousel by itself.
    EXPECT_EQ(CharacterStore::shared().selectedID(), "c2");
    EXPECT_EQ(item("messageField")->property("placeholderText").toString(), "Message Leo…");
    EXPECT_EQ(window->title(), "Leo");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !carouselShown(); }, 2000));
}

// The carousel leaves as it came, a little smaller and fading, and takes no clicks meanwhile.
TEST_F(MainWindowContent, TheCarouselLeavesAsItCame) {
    nalia.view().setCarouselShown(true);
    // Waits for the full opacity too: leaving halfway through the entrance would make the values
    // checked below ambiguous.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return carouselShown() && item("carousel")->opacity() == 1; }));
    nalia.view().setCarouselShown(false);
    ASSERT_TRUE(carouselShown()) << "it stays while it leaves";
    // The item is destroyed when the carousel has left, perhaps between two polls. A QPointer
    // turns null then, and the wait below tests it before reading opacity or scale.
    const QPointer<QQuickItem> leaving = item("carousel");
    // A disabled item gets no mouse events, and neither do its children, so a card cannot be
    // picked on the way out.
    EXPECT_FALSE(leaving->isEnabled());
    // Catches one moment in mid-fade: opacity 0.5 with scale 0.98 passes, while a carousel that
    // fades without shrinking, or shrinks below 0.96, does not.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return leaving && leaving->opacity() < 0.9 && leaving->scale() < 1 &&
               leaving->scale() >= 0.96;
    }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !carouselShown(); }, 2000));
}

// The toast and the achievement banner come down over everything on the stage, the carousel
// and the confetti of a pick included, centred on the stage column and clear of its dock.
TEST_F(MainWindowContent, NoticesComeOverTheStageCentredAndClearOfTheDock) {
    // With the sidebar in the window, the notices are measured against the stage column and not
    // against the window as a whole.
    nalia.frame().setSidebarShown(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return findItem(window->contentItem(), "sidebarColumn"); }));
    // A notice has arrived when it is fully opaque, no higher than the column's top edge and not
    // touching the dock. The rectangles are taken anew on each poll because the notice moves as it
    // comes in.
    const auto cameClearOfTheDock = [&](const char *name) {
        return QTest::qWaitFor(
            [&] {
                const QRectF notice = sceneRect(name);
                return item(name)->opacity() == 1 &&
                       notice.top() >= sceneRect("stageColumn").top() &&
                       !notice.intersects(sceneRect("stageDock"));
            },
            3000);
    };
    controller().flash("Note saved to the Notes folder");
    EXPECT_TRUE(cameClearOfTheDock("toast"));
    nalia.frame().unlock("sparkles", "New memory unlocked!", "Nalia remembers something new");
    EXPECT_TRUE(cameClearOfTheDock("achievementBanner"));
    EXPECT_NEAR(sceneRect("achievementBanner").center().x(), sceneRect("stageColumn").center().x(),
                1);

    nalia.view().setCarouselShown(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return carouselShown(); }));
    click("card-c2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return findItem(window->contentItem(), "confetti"); }));
    // A higher z is painted later, so the toast lies over both the carousel and the confetti.
    EXPECT_GT(item("toast")->z(), item("carousel")->z());
    EXPECT_GT(item("toast")->z(), item("confetti")->z());
}

// In the smallest window, with the sidebar shown, the dock shows whole and the character's name
// shows whole and clear of it.
TEST_F(MainWindowContent, TheSmallestWindowKeepsTheNameClearOfTheDock) {
    // The size used here is the window's minimum, as the size test below checks it. Resizing may
    // take effect later, so the width is part of the wait, and "truncated" tells whether the name
    // was cut short.
    nalia.frame().setSidebarShown(true);
    window->resize(820, 600);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return window->width() == 820 && findItem(window->contentItem(), "sidebarColumn") &&
               !sceneRect("characterName").intersects(sceneRect("stageDock")) &&
               !item("characterName")->property("truncated").toBool();
    }));
    EXPECT_TRUE(sceneRect("stageColumn").contains(sceneRect("stageDock")));
}

// An open side panel frosts the stage beneath it.
TEST_F(MainWindowContent, AnOpenPanelFrostsTheStage) {
    controller().setPanel(NaliaController::SidePanel::History);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        // The frost comes with the panel's content, so it may be null on the first polls.
        QQuickItem *frost = findItem(item("sidePanelSlot"), "glassFrost");
        return frost && frost->property("frosting").toBool();
    }));
    controller().setPanel(NaliaController::SidePanel::None);
}

TEST(MainWindow, OpensAtItsSizeAndClosingKeepsTheCompanionUntilALaterLaunchShowsItAgain) {
    // This instance plays the running program and must hold the claim first; a second one on the
    // same data directory then plays the later launch.
    SingleInstance instance(AppPaths::dataDir());
    ASSERT_EQ(instance.claim(), SingleInstance::Claim::first);
    NaliaApp nalia(NaliaController::shared(), {"nalia"});
    nalia.answerLaterLaunches(instance);
    ASSERT_TRUE(nalia.start());
    QQuickWindow *window = nalia.mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(1100, 760));
    EXPECT_EQ(window->minimumSize(), QSize(820, 600));

    bool hiddenAndRunning = false;
    // The steps are timers because they need the event loop that exec() starts below: close at
    // once, then 200 ms later check that the window is hidden and hand over.
    QTimer::singleShot(0, window, &QWindow::close);
    QTimer::singleShot(200, window, [&] {
        hiddenAndRunning = !window->isVisible();
        EXPECT_TRUE(SingleInstance(AppPaths::dataDir()).handOver());
    });
    // Exit code 7 can come only from here, when the window shows again after it was seen hidden.
    // Had closing ended the program, exec() would have returned another code.
    QObject::connect(window, &QWindow::visibleChanged, window, [&](bool visible) {
        if (visible && hiddenAndRunning)
            QCoreApplication::exit(7);
    });
    // Ends the loop with code 1 if the window never comes back, so the test fails instead of
    // hanging.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 7) << "the window did not come back";
    EXPECT_TRUE(hiddenAndRunning) << "closing the window ended the companion";
}

TEST(MainWindow, ItsFirstFrameBringsTheIconTheTrayAndThePutOffWork) {
    // The hold is far longer than the 10 seconds waited below, so work that runs in that time was
    // released by the frame and not by the hold running out.
    StartupQueue::shared().hold(60s);
    NaliaApp nalia(NaliaController::shared(), {"nalia"});
    ASSERT_TRUE(nalia.start());
    std::atomic<bool> drawn = false;
    // The signal may come from the render thread. A direct connection sets the flag there at the
    // moment of the swap, not when the main loop gets round to it, and that is why the flag is
    // atomic.
    QObject::connect(
        nalia.mainWindow(), &QQuickWindow::frameSwapped, nalia.mainWindow(), [&] { drawn = true; },
        Qt::DirectConnection);
    QObject context;
    bool ran = false;
    bool ranAfterTheFrame = false;
    // The order is noted inside the work itself; looking at the flag after the wait could not tell
    // which came first.
    StartupQueue::later(&context, [&] {
        ran = true;
        ranAfterTheFrame = drawn;
    });
    EXPECT_EQ(nalia.tray(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran; }, 10000));
    EXPECT_TRUE(ranAfterTheFrame);
    EXPECT_FALSE(StartupQueue::shared().isHeld());
    EXPECT_NE(nalia.tray(), nullptr);
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

// The icon theme chosen in an earlier run is what the windows show once the first frame is up.
TEST(MainWindow, TheChosenIconThemeReplacesTheInstalledIcon) {
    AppIconManager &icons = AppIconManager::shared();
    const AppIconTheme &theme = AppIconTheme::all().last();
    const QImage themeImage = icons.image(theme);
    ASSERT_FALSE(themeImage.isNull());
    // Chosen before the app is built, as a choice kept from an earlier run would be.
    icons.selectID(theme.id);
    NaliaApp nalia(NaliaController::shared(), {"nalia"});
    ASSERT_TRUE(nalia.start());
    // The tray appears with the work that follows the first frame, so its arrival tells when to
    // look at the icon.
    ASSERT_TRUE(QTest::qWaitFor([&] { return nalia.tray() != nullptr; }, 10000));
    // Shrinking to a single pixel gives roughly the picture's mean colour. That lets two pictures
    // of different sizes be compared, with 8 steps allowed per channel: a red of 120 matches 112
    // to 128.
    const auto average = [](const QImage &image) {
        return image.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
    };
    const QColor shown = average(QApplication::windowIcon().pixmap(256).toImage());
    const QColor chosen = average(themeImage);
    EXPECT_NEAR(shown.red(), chosen.red(), 8);
    EXPECT_NEAR(shown.green(), chosen.green(), 8);
    EXPECT_NEAR(shown.blue(), chosen.blue(), 8);
    // Goes back to the first theme so that the choice does not stay behind in the shared manager.
    icons.selectID(AppIconTheme::all().first().id);
}
