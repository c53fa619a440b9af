/*
 * Exercises the commands of the running app from outside the stage: the tray menu, the window's
 * menus and their shortcuts. Each test gets a freshly started app, sends keys to its window or
 * changes the controller, and then reads the titles, symbols and controller state that should have
 * followed. The menus are QML objects, so they are reached by class name and by property. The
 * shortcut table in AppShortcuts is the reference that the menus' keys are compared with. The
 * controller and the character store are shared and live on between the apps.
 */
#include "app/NaliaApp.h"
#include "characters/CharacterStore.h"
#include "controller/NaliaController.h"
#include "support/QmlFixture.h"
#include "ui/AppShortcuts.h"
#include "voice/SpeechManager.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The companion as the program starts it, silent.
class ShellCommands : public testing::Test {
protected:
    // Waits for the tray as well as the window: it is made some time after start(), and the tests
    // use it without a null check.
    void SetUp() override {
        qputenv("NALIA_TEST_MUTE", "1");
        nalia = std::make_unique<NaliaApp>(controller(), QStringList{"nalia"});
        ASSERT_TRUE(nalia->start());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(nalia->mainWindow()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return nalia->tray() != nullptr; }, 5000));
    }

    static NaliaController &controller() { return NaliaController::shared(); }

    // Lists the menu as a person would read it: hidden actions are left out and each separator
    // becomes "--". Positions therefore count only what is listed, so a newly hidden item moves
    // the later ones up.
    QStringList trayTitles() const {
        QStringList titles;
        for (const QAction *action : nalia->tray()->menu().actions()) {
            if (action->isSeparator())
                titles.append(QStringLiteral("--"));
            else if (action->isVisible())
                titles.append(action->text());
        }
        return titles;
    }

    // The keys go to the window and not to a menu, so only a live shortcut can answer them.
    // Pending events are then run, so that queued effects are in place when the caller looks.
    void press(const QKeySequence &keys) {
        QTest::keySequence(nalia->mainWindow(), keys);
        QCoreApplication::processEvents();
    }

    // Built in SetUp and not with the fixture, so that the mute variable is set before the app is
    // constructed.
    std::unique_ptr<NaliaApp> nalia;
};

} // namespace

TEST_F(ShellCommands, TheTrayFollowsTheCharacterWakeWordAndLiveMode) {
    EXPECT_EQ(
        trayTitles(),
        (QStringList{"Show Nalia", "Enable 'Hey Nalia' Wake Word", "Start Live Mode", "--",
                     "Play Chill Lo-Fi Music", "Next Music Track", "Open Notes Studio",
                     "Open Computer Command Center", "--", "Mini Floating Mode", "Push to Talk",
                     "New Chat", "--", "Copy Last Reply", "Mute Voice", "--", "Quit Nalia"}));
    EXPECT_EQ(nalia->tray()->symbol(), "sparkles");

    // The character is changed before the wake word is switched on, so the one title shows both:
    // "Disable" for the state and "Leo" for the name.
    CharacterStore::shared().setSelectedID("c2");
    controller().toggleWakeWord();
    EXPECT_EQ(trayTitles().at(1), "Disable 'Hey Leo' Wake Word");
    EXPECT_EQ(nalia->tray()->symbol(), "ear.badge.waveform");

    // The live symbol takes the place of the wake word's, which was showing until now.
    controller().toggleLive();
    EXPECT_EQ(trayTitles().at(2), "End Live Mode");
    EXPECT_EQ(nalia->tray()->symbol(), "waveform.circle.fill");
    EXPECT_EQ(nalia->mainWindow()->title(), "Leo");
}

TEST_F(ShellCommands, MenuShortcutsWorkWithTheMenusClosed) {
    const QString firstChat = controller().currentConversationIDText();
    press(QKeySequence("Ctrl+N"));
    EXPECT_NE(controller().currentConversationIDText(), firstChat);

    press(QKeySequence("Ctrl+L"));
    EXPECT_TRUE(controller().speech()->listener()->handsFree());

    // The token is a counter that grows when speech is stopped, so it shows that the key worked
    // even though nothing is audibly being said.
    const int token = controller().speech()->speechToken();
    press(QKeySequence("Ctrl+."));
    EXPECT_GT(controller().speech()->speechToken(), token);

    EXPECT_EQ(controller().stageMode(), CameraStageMode::closeup);
    press(QKeySequence("Ctrl+Shift+W"));
    EXPECT_EQ(controller().stageMode(), CameraStageMode::wideStage);

    press(QKeySequence("Ctrl+T"));
    EXPECT_EQ(controller().panel(), NaliaController::SidePanel::Tasks);
    press(QKeySequence("Ctrl+T"));
    EXPECT_EQ(controller().panel(), NaliaController::SidePanel::None);

    // Quitting ends only an event loop that is running, so the key is sent from a timer inside
    // exec(). A normal quit returns 0, and the 5 second fallback returns 3.
    QTimer::singleShot(0, nalia->mainWindow(), [this] { press(QKeySequence("Ctrl+Q")); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(3); });
    EXPECT_EQ(QApplication::exec(), 0);
}

// The menus bind their keys from the app's shortcut table, the one both legends list: every
// row with a menu item is in the menus once, on the keys the app has always had.
TEST_F(ShellCommands, TheMenusTakeTheirKeysFromTheShortcutTable) {
    auto *bar = nalia->mainWindow()->property("menuBar").value<QObject *>();
    ASSERT_NE(bar, nullptr);
    QStringList menus;
    for (const QObject *object : bar->findChildren<QObject *>()) {
        // The class is matched by name because Qt keeps its header private. An action without a
        // shortcut adds an empty string and so fails the comparison.
        if (object->inherits("QQuickAction"))
            menus.append(object->property("shortcut").toString());
    }
    QStringList table;
    for (const AppShortcuts::Binding &binding : AppShortcuts::bindings()) {
        if (binding.inMenu)
            table.append(AppShortcuts::sequence(binding.command));
    }
    // Written out by hand so that a changed key in the table is noticed: menus and table would
    // still agree with each other.
    QStringList known = {"Ctrl+N",           "Ctrl+Shift+N", "Ctrl+T",       "Ctrl+,",
                         "Ctrl+Q",           "Ctrl+Alt+S",   "Ctrl+K",       "Ctrl+L",
                         "Ctrl+Shift+Space", "Ctrl+.",       "Ctrl+Shift+P", "Ctrl+]",
                         "Ctrl+Shift+S",     "Ctrl+R",       "Ctrl+Shift+C", "Ctrl+F",
                         "Ctrl+Shift+M",     "Ctrl+Shift+W"};
    // Sorting makes the order irrelevant but keeps duplicates, so a key bound twice in the menus
    // makes the lists differ.
    for (QStringList *keys : {&menus, &table, &known})
        keys->sort();
    EXPECT_EQ(menus, table);
    EXPECT_EQ(table, known);

    // The spy is connected before the key is pressed, and a count of exactly 1 also rules out two
    // items answering the same key.
    QSignalSpy settings(&nalia->frame(), &MainWindowModel::settingsRequested);
    press(QKeySequence("Ctrl+,"));
    EXPECT_EQ(settings.count(), 1);
}

// Push-to-talk's chord works while the message field is being typed in, and types nothing.
TEST_F(ShellCommands, PushToTalkKeysWorkInTheMessageField) {
    auto *field =
        qobject_cast<QQuickItem *>(QmlFixture::findIn(nalia->mainWindow(), "messageField"));
    ASSERT_NE(field, nullptr);
    // The field has to hold the focus, since a focused text field is offered the key too and could
    // take it as typing.
    field->forceActiveFocus();
    ASSERT_TRUE(field->hasActiveFocus());
    SpeechManager *speech = controller().speech();
    // The same chord starts listening and then stops it, and after both presses the field must
    // still be empty.
    press(AppShortcuts::keys(AppShortcuts::PushToTalk));
    EXPECT_TRUE(speech->listener()->isListening());
    press(AppShortcuts::keys(AppShortcuts::PushToTalk));
    EXPECT_FALSE(speech->listener()->isListening());
    EXPECT_EQ(field->property("text").toString(), QString());
}

// A menu makes its items as it first opens, in order, with the titles of the moment.
TEST_F(ShellCommands, AMenuShowsItsItemsWhenItOpens) {
    auto *bar = nalia->mainWindow()->property("menuBar").value<QObject *>();
    ASSERT_NE(bar, nullptr);
    QObject *naliaMenu = nullptr;
    for (QObject *menu : bar->findChildren<QObject *>()) {
        // The "&" is part of the title: it marks the letter that opens the menu from the keyboard.
        if (menu->inherits("QQuickMenu") && menu->property("title").toString() == "&Nalia")
            naliaMenu = menu;
    }
    ASSERT_NE(naliaMenu, nullptr);
    // Reads the titles from the items themselves each time it is called. The menu's class is
    // private to Qt, so itemAt is called by name.
    const auto titles = [naliaMenu] {
        QStringList shown;
        const int count = naliaMenu->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem *item = nullptr;
            QMetaObject::invokeMethod(naliaMenu, "itemAt", Q_RETURN_ARG(QQuickItem *, item),
                                      Q_ARG(int, i));
            shown.append(item->inherits("QQuickMenuSeparator") ? QStringLiteral("--")
                                                               : item->property("text").toString());
        }
        return shown;
    };

    // The second opening must give the same list, with no item made twice or put in another place.
    for (int opening = 0; opening < 2; ++opening) {
        QMetaObject::invokeMethod(naliaMenu, "open");
        EXPECT_EQ(titles(),
                  (QStringList{"Enable 'Hey Nalia' Wake Word", "Start Live Mode (hands-free)",
                               "Push to Talk", "Stop Talking", "--", "Play Studio Music",
                               "Next Music Track", "Save Last Reply as Note", "--",
                               "Replay Last Reply", "Copy Last Reply", "Search History", "--",
                               "Mini Floating Mode", "Toggle Wide / Close-up"}));
        QMetaObject::invokeMethod(naliaMenu, "close");
    }
    // The menu is closed here, so the title has to follow the live state without another opening.
    controller().toggleLive();
    EXPECT_EQ(titles().at(1), "End Live Mode");
    controller().toggleLive();
}

// Every menu item shows its keys beside its title, as the shortcut table writes them.
TEST_F(ShellCommands, MenuItemsShowTheirKeysFromTheShortcutTable) {
    auto *bar = nalia->mainWindow()->property("menuBar").value<QObject *>();
    ASSERT_NE(bar, nullptr);
    // Keyed by title, so two items with the same title would count once and the size check at the
    // end would fail.
    QMap<QString, QString> shown;
    for (QObject *menu : bar->findChildren<QObject *>()) {
        if (!menu->inherits("QQuickMenu"))
            continue;
        // The items are made when a menu first opens, so counting them before that would miss
        // them.
        QMetaObject::invokeMethod(menu, "open");
        const int count = menu->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem *item = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, item),
                                      Q_ARG(int, i));
            if (item->inherits("QQuickMenuSeparator"))
                continue;
            auto *keys = qobject_cast<QQuickItem *>(QmlFixture::findIn(item, "menuKeys"));
            ASSERT_NE(keys, nullptr) << item->property("text").toString().toStdString();
            EXPECT_TRUE(keys->isVisible());
            const QObject *action = item->property("action").value<QObject *>();
            const QString sequence = action->property("shortcut").toString();
            // Finds the table row through the action's key sequence, then compares the label with
            // the text the table gives for that row, so the label and the working key cannot drift
            // apart.
            for (const AppShortcuts::Binding &binding : AppShortcuts::bindings()) {
                if (AppShortcuts::sequence(binding.command) == sequence)
                    EXPECT_EQ(keys->property("text").toString(),
                              AppShortcuts::text(binding.command));
            }
            shown.insert(item->property("text").toString(), keys->property("text").toString());
        }
        QMetaObject::invokeMethod(menu, "close");
    }
    // The number of titles collected must equal the number of table rows marked for the menus,
    // which catches an item left out as well as one too many.
    const qsizetype inMenus =
        std::count_if(AppShortcuts::bindings().begin(), AppShortcuts::bindings().end(),
                      [](const AppShortcuts::Binding &binding) { return binding.inMenu; });
    EXPECT_EQ(shown.size(), inMenus);
    EXPECT_EQ(shown.value("Open Notes Studio"), "Ctrl+Shift+N");
    EXPECT_EQ(shown.value("Settings…"), "Ctrl+,");
}

TEST_F(ShellCommands, CopyingTheLastReplyNeedsAReply) {
    // A known text on the clipboard shows that the command left it alone; an empty clipboard could
    // not.
    QGuiApplication::clipboard()->setText("kept");
    // The only message is the user's own, so there is no reply to copy: no toast appears and the
    // tray hides its item.
    controller().setMessages({ChatMessage::make(true, "hi", NaliaEmotion::happy)});
    nalia->commands().copyLastReply();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_EQ(controller().toastForView(), "");
    EXPECT_FALSE(trayTitles().contains("Copy Last Reply"));

    // The first argument is now false, which makes the message a reply. The same command then
    // copies it, says so in a toast and brings the tray item back.
    controller().setMessages({ChatMessage::make(false, "Hello there", NaliaEmotion::happy)});
    nalia->commands().copyLastReply();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Hello there");
    EXPECT_EQ(controller().toastForView(), "Copied reply");
    EXPECT_TRUE(trayTitles().contains("Copy Last Reply"));
}
