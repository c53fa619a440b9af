// The full window's layout as a view, on the program's controller (offscreen): its AI client
// and voice on the fake server, its microphone the test desktop's.
#include "../ai/AIClientFixture.h"

#include "automation/NotesCenter.h"
#include "automation/ReminderCenter.h"
#include "characters/CharacterStore.h"
#include "characters/NaliaCharacter.h"
#include "controller/NaliaController.h"
#include "core/NaliaPersona.h"
#include "core/NaliaSettings.h"
#include "fulllayout/QuickPromptsModel.h"
#include "fulllayout/ReminderChipsModel.h"
#include "fulllayout/SettingsPanelModel.h"
#include "platform/Preferences.h"
#include "support/QmlFixture.h"
#include "voice/SpeechManager.h"

#include <QJsonArray>
#include <QQuickTextDocument>
#include <QTest>
#include <gtest/gtest.h>

using SidePanel = NaliaController::SidePanel;
using LiveState = NaliaController::LiveState;

namespace {

// The theme is bound to a property of the root, so a test can change the appearance of the whole
// tree by setting that one property.
constexpr auto layoutSource = R"(
    import QtQuick
    import Nalia
    Rectangle {
        id: root
        property bool light: false
        color: Theme.window
        Binding { target: Theme; property: "light"; value: root.light }
        FullLayout { objectName: "full"; anchors.fill: parent }
    })";

// Runs each test with a client on the fake server, a new 1100 by 760 window and the shared
// controller. Tests act through clicks, keys or controller calls, then read named items back.
class FullLayoutView : public AIClientFixture {
protected:
    void SetUp() override {
        // The client is set up before the view, so the layout comes up with a key and a provider
        // already in place. A single model without fallbacks means that tests which send something
        // need to script only the path of "m".
        makeClient({{"provider", "Google Gemini"},
                    {"apiKey", "AIzaSyTEST-layout-0001"},
                    {"modelName", "m"},
                    {"fallbackModels", QJsonArray()}});
        view = QmlFixture::fromSource(layoutSource, {}, QSize(1100, 760));
        ASSERT_TRUE(view->ok()) << view->errors().toStdString();
        ASSERT_TRUE(view->show());
        c = &NaliaController::shared();
        // Mutes the speech output, so that replies and spoken lines make no sound during the run.
        c->speech()->diagnostics().setTestMute(true);
    }
    void TearDown() override {
        // The controller pointer is still null if an assertion in SetUp failed, because it is
        // assigned only after the view has been shown.
        if (c)
            c->speech()->listener()->stopHandsFree();
        // The initial tab is static and outlives the view; without this reset a test that opened
        // Voice would decide where the next test's settings panel starts.
        SettingsPanelModel::setInitialTab(SettingsTab::look);
    }

    // Items of popups live in the window's overlay, away from the root: search the window.
    static QQuickItem *below(QQuickItem *item, const QString &name) {
        // Searches depth first and returns the first match, so with a repeated name the earliest
        // in child order wins. Null means that no such item exists at the moment.
        if (item->objectName() == name)
            return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = below(child, name))
                return found;
        return nullptr;
    }
    QQuickItem *item(const QString &name) const {
        return below(view->window()->contentItem(), name);
    }
    // Gives an empty string for a missing item, so a comparison fails with a readable message
    // instead of crashing.
    QString text(const QString &name) const {
        QObject *object = item(name);
        return object ? object->property("text").toString() : QString();
    }
    // Visibility in Qt Quick includes the ancestors, so an item inside a hidden parent counts as
    // not shown, just like one that has not been created.
    bool shows(const QString &name) const {
        QQuickItem *found = item(name);
        return found && found->isVisible();
    }
    // Gives -1 for a missing item, a width that none of the conditions accept, so a wait can keep
    // polling until the item appears.
    double width(const QString &name) const { return item(name) ? item(name)->width() : -1; }
    // Reads the controller's messages rather than the screen and keeps the user's own, in order,
    // to show what was really sent and how often.
    QStringList userLines() const {
        QStringList lines;
        for (const ChatMessage &message : c->messages())
            if (message.isUser)
                lines.append(message.text);
        return lines;
    }
    // Types into the input field and presses Return.
    void typeAndReturn(const QString &typed) {
        QQuickItem *field = item("inputField");
        // The key press goes to whichever item has the focus, so the field has to take it first.
        field->forceActiveFocus();
        field->setProperty("text", typed);
        QTest::keyClick(view->window(), Qt::Key_Return);
    }

    std::unique_ptr<QmlFixture> view;
    NaliaController *c = nullptr;
};

} // namespace

TEST_F(FullLayoutView, TheTopBarShowsTheConnectionAndTheModes) {
    EXPECT_EQ(text("liveLabel"), "LIVE");
    EXPECT_EQ(item("statusDot")->property("color").value<QColor>(), QColor::fromRgbF(0.35, 1, 0.6));
    EXPECT_EQ(text("subtitle"), NaliaPersona::byID(c->settings()->persona()).name + " · " +
                                    c->settings()->voiceName());

    // The steps from here on build on each other and show which label wins: live mode covers the
    // wake word even though both are on, and a missing key covers live mode.
    c->toggleWakeWord();
    EXPECT_EQ(text("liveLabel"), "HEY NALIA");
    EXPECT_TRUE(shows("wakeBanner"));
    c->toggleLive();
    ASSERT_TRUE(c->speech()->listener()->handsFree());
    ASSERT_TRUE(c->speech()->listener()->wakeWordMode());
    EXPECT_EQ(text("liveLabel"), "LIVE CALL");
    EXPECT_FALSE(shows("wakeBanner")) << "live mode hides the wake-word banner";
    EXPECT_TRUE(shows("liveConsole"));
    EXPECT_FALSE(shows("quickPrompts"));

    c->ai()->setApiKey("");
    EXPECT_EQ(text("liveLabel"), "OFFLINE");
    EXPECT_EQ(item("statusDot")->property("color").value<QColor>(), QColor(0xFF, 0x9F, 0x0A));
}

TEST_F(FullLayoutView, TheBottomColumnMakesRoomForTheDockAndThePanel) {
    QQuickItem *column = item("centreColumn");
    ASSERT_TRUE(column);
    // The dock is showing at the start, so the leading spacer has to grow to at least 290 to keep
    // the column clear of it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return width("leadingSpacer") >= 290; }, 2000));
    // Without the dock the column is centred, at its widest.
    c->setShowLeftDock(false);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Equal spacers alone would not show that the dock's room was given up, so the
            // reserved space must also have reached 0.
            return item("leadingSpacer")->property("space").toDouble() == 0 &&
                   width("leadingSpacer") == width("trailingSpacer");
        },
        2000))
        << width("leadingSpacer") << " " << width("trailingSpacer");
    EXPECT_EQ(column->width(), 680);

    c->togglePanel(SidePanel::History);
    EXPECT_TRUE(QTest::qWaitFor([&] { return width("trailingSpacer") == 360; }, 2000))
        << width("trailingSpacer");
    // Measured in scene coordinates, since the column's own position is relative to its parent.
    const QRectF columnRect = column->mapRectToScene(QRectF(0, 0, column->width(), 1));
    // The limit comes to 702: the window's 1100 less 22, 16 and the panel's 360. The half pixel
    // allows for rounding.
    EXPECT_LE(columnRect.right(), 1100 - 22 - 16 - 360 + 0.5) << "the column keeps clear";

    EXPECT_FALSE(shows("liveConsole"));
    // Puts the console into the speaking state without a microphone or any sound. The console
    // takes the place of the prompts, the chips and the notice, so all three must be gone.
    c->setDebugLiveState(LiveState::Speaking);
    EXPECT_TRUE(shows("liveConsole"));
    EXPECT_EQ(text("consoleTitle"), "Speaking");
    EXPECT_FALSE(shows("quickPrompts"));
    EXPECT_FALSE(shows("reminderChips"));
    EXPECT_FALSE(shows("voiceNotice"));

    const QImage grab = view->grab();
    // A grab is measured in device pixels, so the logical size has to be multiplied by the
    // screen's ratio.
    EXPECT_EQ(grab.size(), QSize(1100, 760) * view->window()->devicePixelRatio());
}

TEST_F(FullLayoutView, TheVoiceNoticeShowsOnlyWhileTheVoiceIsOn) {
    // The backup engine is chosen before the call to speak, so that it is already in force when
    // the cloud voice fails.
    Preferences::standard().setString("nalia.backupEngine", "system");
    SpeechManager *speech = c->speech();
    speech->setVoiceEnabled(true);
    speech->speak("The cloud voice is not there today", NaliaEmotion::happy);
    // The notice appears only after the attempt at the cloud voice has failed, which takes time,
    // hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !speech->voiceNotice().isEmpty(); }, 8000));
    EXPECT_TRUE(shows("voiceNotice"));
    speech->stopSpeaking();
    speech->setVoiceEnabled(false);
    EXPECT_FALSE(shows("voiceNotice"));
    // Nothing is spoken in between, so the notice coming back shows that switching the voice off
    // only hid it and did not clear it.
    speech->setVoiceEnabled(true);
    ASSERT_TRUE(shows("voiceNotice"));

    // Details opens the panel on Voice and, pressed again, closes it; the panel opened later
    // by other means starts on Voice too.
    const auto shownTab = [&] {
        QQuickItem *panel = item("settingsPanel");
        return panel ? allSettingsTabs().value(panel->property("tab").toInt()) : SettingsTab::look;
    };
    view->click(item("details"));
    EXPECT_EQ(c->panel(), SidePanel::Settings);
    EXPECT_EQ(shownTab(), SettingsTab::voice);
    view->click(item("details"));
    EXPECT_EQ(c->panel(), SidePanel::None);
    // Opens the panel through the controller, not through Details, to show that the remembered
    // initial tab applies here as well.
    c->togglePanel(SidePanel::Settings);
    EXPECT_EQ(shownTab(), SettingsTab::voice);
}

TEST_F(FullLayoutView, ReminderChipsCountDownAndCancelTheirOwn) {
    EXPECT_FALSE(shows("reminderChips"));
    // Takes the model from the item on the screen, because the clock must be set on the very
    // instance that the chips are drawn from.
    auto *chips = qobject_cast<ReminderChipsModel *>(
        view->findObject("reminderChips")->property("viewModel").value<QObject *>());
    ASSERT_TRUE(chips);
    const NaliaReminder timer = c->reminders()->schedule("Timer", 90);
    // At the fixed time the timer has 89.9 seconds left, shown as 01:29 because fractions are cut
    // off. Tea has just over 3724.9 seconds left, shown as 1h 02:04. That holds as long as the two
    // calls to schedule lie less than a tenth of a second apart.
    const NaliaReminder tea = c->reminders()->schedule("Tea", 3725);
    // A tenth of a second after the timer was set.
    const QDateTime now = timer.fireDate.addMSecs(-89'900);
    // A fixed clock keeps the texts from moving on while the chips are being laid out.
    chips->setClock([now] { return now; });
    ASSERT_TRUE(shows("reminderChips"));
    // Once laid out, side by side.
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("reminder:1") && item("reminder:1")->x() > 0; }));
    QQuickItem *first = item("reminder:0");
    EXPECT_EQ(first->findChild<QQuickItem *>("countdown")->property("text"), "Timer · 01:29");

    view->click(first->findChild<QQuickItem *>("cancel"));
    ASSERT_EQ(c->reminders()->items().size(), 1);
    EXPECT_EQ(c->reminders()->items().first().id, tea.id);
    // The names follow the position and not the reminder, so after the cancellation Tea has moved
    // up to index 0 and has to be looked up again.
    QQuickItem *left = item("reminder:0");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->findChild<QQuickItem *>("countdown")->property("text"), "Tea · 1h 02:04");
}

TEST_F(FullLayoutView, TheCaptionShowsRepliesAsTextAndSavesThemTrimmed) {
    // The markup must come through literally; read as rich text, the tags would vanish and leave a
    // bold x.
    c->appendNalia("<b>x</b>", NaliaEmotion::happy, false);
    QObject *caption = view->findObject("captionText");
    EXPECT_EQ(caption->property("text"), "<b>x</b>");
    EXPECT_EQ(caption->property("textFormat").toInt(), Qt::PlainText);

    QQuickItem *bars = item("voiceBars");
    ASSERT_TRUE(bars);
    int drawn = 0;
    // The children are filtered by name, since a row filled by a repeater can hold more than the
    // bars themselves.
    for (QQuickItem *bar : bars->childItems())
        if (bar->objectName() == "bar") {
            // With nothing being spoken, all seven bars rest at a height of 3 and the group is
            // faded.
            EXPECT_EQ(bar->height(), 3);
            ++drawn;
        }
    EXPECT_EQ(drawn, 7);
    EXPECT_LT(bars->opacity(), 0.3);

    // The leading line breaks must be gone from the saved note, while the caption is free to show
    // the reply as it came.
    c->appendNalia("\n\nHi", NaliaEmotion::happy, false);
    view->click(item("saveAction"));
    const NaliaNote note = c->notes()->notes().first();
    EXPECT_EQ(note.body, "Hi");
    EXPECT_EQ(note.category, "Nalia Reply");
    EXPECT_FALSE(shows("stopAction"));
}

TEST_F(FullLayoutView, TheInputBarSendsOnceAndEmptiesTheField) {
    // A standing answer for the model's stream, so that the message sent below gets a reply from
    // the fake server.
    server.setDefault(streamPath("m"), FakeHttpResponse::sse(sseEvent("Okay")));
    // Blanks empty the field but send nothing, and the placeholder comes back.
    typeAndReturn("   ");
    EXPECT_EQ(item("inputField")->property("text"), "");
    EXPECT_TRUE(userLines().isEmpty());
    EXPECT_TRUE(shows("placeholder"));

    typeAndReturn("play jazz");
    // The user's line is recorded while the key press is handled, so no wait is needed, and the
    // exact list rules out a second sending.
    EXPECT_EQ(userLines(), QStringList({"play jazz"}));
    EXPECT_EQ(item("inputField")->property("text"), "");
    EXPECT_DOUBLE_EQ(item("sendButton")->opacity(), 0.55);
}

TEST_F(FullLayoutView, QuickPromptsFollowTheHourAndATapSendsItsText) {
    server.setDefault(streamPath("m"), FakeHttpResponse::sse(sseEvent("Hmm")));
    auto *prompts = qobject_cast<QuickPromptsModel *>(
        view->findObject("quickPrompts")->property("viewModel").value<QObject *>());
    ASSERT_TRUE(prompts);
    // The hours lie on both sides of the changes: 9:30 still gets the morning greeting and 10:30
    // the work music, while 22:30 and 4:30 share one prompt because the late-night range runs
    // across midnight.
    const QList<std::pair<int, QString>> cases = {{9, "Good morning! What's on my calendar today?"},
                                                  {10, "Play lo-fi work music"},
                                                  {22, "Play late-night ambient music"},
                                                  {4, "Play late-night ambient music"}};
    for (const auto &[hour, first] : cases) {
        prompts->setClock([hour] { return QDateTime(QDate(2026, 2, 2), QTime(hour, 30)); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return item("prompt:" + first) != nullptr; }, 1000))
            << hour;
    }
    const QString deep = "Tell me something deep to think about";
    // A prompt that exists but has no width yet cannot be clicked, so the wait asks for both. The
    // clock still stands at 4:30 from the last case.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return item("prompt:" + deep) && item("prompt:" + deep)->width() > 0; }));
    view->click(item("prompt:" + deep));
    EXPECT_EQ(userLines(), QStringList({deep}));
}

TEST_F(FullLayoutView, TheCharacterMenuSwitchesAndLocksExpressions) {
    CharacterStore &store = CharacterStore::shared();
    // The shared store runs on the real clock, so the end of the lock cannot be predicted exactly.
    // It must lie between one hour after this moment and one hour after the check.
    const QDateTime before = QDateTime::currentDateTime();
    view->click(item("characterName"));
    // The entries live in a popup, which needs a moment to open before they can be clicked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows("character:1"); }, 2000));
    view->click(item("character:1"));
    EXPECT_EQ(store.selectedID(), NaliaCharacter::all().at(1).id);
    EXPECT_EQ(text("characterName"), store.name(NaliaCharacter::all().at(1)));
    EXPECT_EQ(Preferences::standard().stringValue("nalia.character.id"), store.selectedID());

    // The menu is opened anew for each choice, and the next entry is awaited before the click.
    view->click(item("characterName"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows("expression:0"); }, 2000));
    view->click(item("expression:0"));
    EXPECT_TRUE(store.manualLock());
    EXPECT_GE(store.expressionUntil(), before.addSecs(3600));
    EXPECT_LE(store.expressionUntil(), QDateTime::currentDateTime().addSecs(3600));
    EXPECT_TRUE(shows("lockedEmoji"));

    view->click(item("characterName"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows("autoExpression"); }, 2000));
    view->click(item("autoExpression"));
    EXPECT_FALSE(store.manualLock());
    EXPECT_FALSE(shows("lockedEmoji"));
}

// Both appearances fill the whole 1100 × 760 window; NALIA_REVIEW_DIR keeps the two images
// for a look.
TEST_F(FullLayoutView, BothAppearancesDrawTheWholeWindow) {
    c->appendNalia("Morning! I lined up your calendar and a little lo-fi for the first hour.",
                   NaliaEmotion::happy, false);
    c->reminders()->schedule("Timer", 300);
    QList<QImage> grabs;
    for (const bool light : {false, true}) {
        view->root()->setProperty("light", light);
        // Leaves time for the new theme to reach the items before the picture is taken.
        QTest::qWait(100);
        grabs.append(view->grab());
        EXPECT_EQ(grabs.last().size(), QSize(1100, 760) * view->window()->devicePixelRatio());
        if (const QString folder = qEnvironmentVariable("NALIA_REVIEW_DIR"); !folder.isEmpty())
            grabs.last().save(folder + (light ? "/full-light.png" : "/full-dark.png"));
    }
    // Equal pictures would mean that the change of theme never reached the drawing.
    EXPECT_NE(grabs.first(), grabs.last());
}

// The dock holds the three cards in one column of the dock's width, along the leading edge
// under the top bar; each side panel, once built, stands in the slot the column keeps clear.
TEST_F(FullLayoutView, TheDockAndEachPanelStandWhereTheColumnMakesRoom) {
    c->setShowLeftDock(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows("widgetsDock"); }, 2000));
    QQuickItem *dock = item("widgetsDock");
    double lastBottom = 0;
    // The cards are taken from top to bottom, and each must start no higher than the end of the
    // one before, so they cannot overlap. The first is compared with 0.
    for (const char *card : {"musicCard", "notesCard", "macCard"}) {
        QQuickItem *found = item(card);
        ASSERT_TRUE(found && found->isVisible()) << card;
        EXPECT_EQ(found->width(), 276) << card;
        EXPECT_GE(found->y(), lastBottom) << card;
        lastBottom = found->y() + found->height();
    }
    // The dock may still be moving when it first becomes visible, so its final place is awaited
    // rather than read once.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return dock->mapToScene(QPointF(0, 0)) == QPointF(18, 92); }, 2000))
        << dock->mapToScene(QPointF(0, 0)).x();
    // That leaves at most 646 of the window's height, from 92 below the top to 22 above the
    // bottom.
    EXPECT_LE(dock->height(), 760 - 92 - 22);

    for (const SidePanel panel :
         {SidePanel::Tasks, SidePanel::Notes, SidePanel::History, SidePanel::Settings}) {
        c->setPanel(panel);
        // Slots are named after the number of the enum value, so a change in the order of
        // SidePanel changes these names too.
        QQuickItem *slot = item(QStringLiteral("panel:%1").arg(int(panel)));
        // The slot can exist before its content does; its item property is set only once the panel
        // has been built.
        ASSERT_TRUE(slot && slot->property("item").value<QQuickItem *>()) << int(panel);
        EXPECT_EQ(slot->width(), slot->implicitWidth());
        EXPECT_LE(slot->width(), 360);
        // The right edge of every panel lies at 1082, however wide the panel is, since the slot
        // takes its content's own width up to 360.
        EXPECT_EQ(slot->mapToScene(QPointF(slot->width(), 0)).x(), 1100 - 18);
        EXPECT_GE(slot->y(), 92);
        EXPECT_LE(slot->y() + slot->height(), 760 - 22);
    }
}

namespace {

// Over a backdrop in the colours of a stage theme, as the window draws it.
constexpr auto contentSource = R"(
    import QtQuick
    import Nalia
    Rectangle {
        id: root
        property bool light: false
        gradient: Gradient {
            GradientStop { position: 0; color: root.light ? "#f6d9e4" : "#3a1c71" }
            GradientStop { position: 1; color: root.light ? "#c9e4f6" : "#d76d77" }
        }
        Binding { target: Theme; property: "light"; value: root.light }
        ContentView {
            objectName: "contentView"
            anchors.fill: parent
            controller: NaliaController
            staged: true
        }
    })";

// The window's content on the program's controller at the full window's size.
class FullContent : public AIClientFixture {
protected:
    void SetUp() override {
        makeClient({{"provider", "Google Gemini"},
                    {"apiKey", "AIzaSyTEST-content-0001"},
                    {"modelName", "m"},
                    {"fallbackModels", QJsonArray()}});
        c = &NaliaController::shared();
        c->speech()->diagnostics().setTestMute(true);
        // Set before the view is built, because the shared controller may still be in mini mode
        // from an earlier test.
        c->setMiniMode(false);
        view = QmlFixture::fromSource(contentSource, {}, QSize(1100, 760));
        ASSERT_TRUE(view->ok()) << view->errors().toStdString();
        ASSERT_TRUE(view->show());
    }
    // Undoes the initial tab that the credential sheet test changes, as the value is static.
    void TearDown() override { SettingsPanelModel::setInitialTab(SettingsTab::look); }

    QQuickItem *item(const QString &name) const { return view->find<QQuickItem>(name); }
    bool shows(const QString &name) const {
        QQuickItem *found = item(name);
        return found && found->isVisible();
    }

    std::unique_ptr<QmlFixture> view;
    NaliaController *c = nullptr;
};

} // namespace

// Not mini, the content is the full layout over the whole window, kept at least 1040 × 700;
// mini, the mini layout. The text typed stays when the form changes.
TEST_F(FullContent, TheFullLayoutFillsTheWindowUntilItTurnsMini) {
    QQuickItem *full = item("fullLayout");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->size(), QSizeF(1100, 760));
    for (const char *part : {"topBar", "captionCard", "quickPrompts", "inputBar"})
        EXPECT_TRUE(shows(part)) << part;
    EXPECT_FALSE(shows("miniLayout"));
    // The minimum size belongs to the window but follows the content's form, so it must change
    // along with it below.
    EXPECT_EQ(view->window()->minimumSize(), QSize(1040, 700));
    EXPECT_EQ(view->grab().size(), QSize(1100, 760) * view->window()->devicePixelRatio());

    item("inputField")->setProperty("text", "half a thought");
    // The text is kept in the content view and not in the field, which is how it survives when one
    // layout is destroyed and the other built.
    EXPECT_EQ(item("contentView")->property("inputText"), "half a thought");
    c->setMiniMode(true);
    // The old layout is removed by a deferred deletion, which has to be carried out here before
    // the top bar can be expected to be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shows("miniLayout"));
    EXPECT_EQ(item("topBar"), nullptr);
    EXPECT_EQ(view->window()->minimumSize(), QSize(320, 460));
    EXPECT_EQ(item("miniField")->property("text"), "half a thought");

    c->setMiniMode(false);
    ASSERT_TRUE(shows("inputField"));
    EXPECT_EQ(item("inputField")->property("text"), "half a thought");
}

// The settings panel's "AI provider & API key…" opens the credential sheet over the full
// layout; the sheet's Esc closes it.
TEST_F(FullContent, TheCredentialSheetOpensFromTheSettingsPanel) {
    // Chosen before the panel is opened, so that it is built on the tab that holds the button.
    SettingsPanelModel::setInitialTab(SettingsTab::more);
    c->setPanel(SidePanel::Settings);
    QQuickItem *button = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The assignment inside the condition is intended: the item found in the last poll is
            // the one used after the wait.
            return (button = item("credentials")) && button->isVisible() && button->width() > 0;
        },
        2000));
    // The More tab scrolls; bring the button into the panel's view first.
    auto *content = item("content")->property("contentItem").value<QQuickItem *>();
    // Scrolls so that the button ends up 100 below the top of the view: at a position of 500 the
    // content moves by 400. A button within the first 100 needs no scrolling, and the lower bound
    // keeps the offset from going negative.
    content->setProperty("contentY",
                         std::max(0.0, button->mapToItem(content, QPointF()).y() - 100));
    // Draws a frame after the scroll so that the click is aimed at the button's new place.
    view->grab();
    view->click(button);
    ASSERT_TRUE(c->showCredentials());
    QObject *sheet = nullptr;
    // The sheet must be fully open before Escape is pressed, or the key could arrive while nothing
    // is there to take it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            sheet = view->findObject("credentialSheet");
            return sheet && sheet->property("opened").toBool();
        },
        2000));
    QTest::keyClick(view->window(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !c->showCredentials(); }, 2000));
    // The controller outlives this test, so the panel is closed again for the next one.
    c->setPanel(SidePanel::None);
}

// Both appearances at the usual and at the smallest full size, with the dock and the settings
// panel open, fill the window; NALIA_REVIEW_DIR keeps the four images for a look.
TEST_F(FullContent, BothAppearancesAtBothSizesDrawTheWholeWindow) {
    c->appendNalia("Morning! I lined up your calendar and a little lo-fi for the first hour.",
                   NaliaEmotion::happy, false);
    c->setShowLeftDock(true);
    c->setPanel(SidePanel::Settings);
    // A progress of 1 means that the part has arrived in its place. Both pictures must show the
    // same finished layout, so that the theme accounts for their difference and not a movement.
    const auto settled = [&](const QString &name) {
        QQuickItem *found = item(name);
        return found && found->property("progress").toDouble() == 1;
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return settled("dock") &&
                   settled(QStringLiteral("panel:%1").arg(int(SidePanel::Settings)));
        },
        3000));
    const QString folder = qEnvironmentVariable("NALIA_REVIEW_DIR");
    for (const QSize size : {QSize(1100, 760), QSize(1040, 700)}) {
        // The root item is given the size as well as the window, so the content is laid out for
        // the new size before the grab.
        view->window()->resize(size);
        qobject_cast<QQuickItem *>(view->root())->setSize(size);
        // A new list for each size, so that the comparison below is between the two appearances
        // and never between two sizes.
        QList<QImage> grabs;
        for (const bool light : {false, true}) {
            view->root()->setProperty("light", light);
            grabs.append(view->grab());
            EXPECT_EQ(grabs.last().size(), size * view->window()->devicePixelRatio());
            if (!folder.isEmpty())
                grabs.last().save(QStringLiteral("%1/content-%2x%3-%4.png")
                                      .arg(folder)
                                      .arg(size.width())
                                      .arg(size.height())
                                      .arg(light ? "light" : "dark"));
        }
        EXPECT_NE(grabs.first(), grabs.last());
    }
    c->setPanel(SidePanel::None);
}
