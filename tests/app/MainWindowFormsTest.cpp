#include "ai/NaliaAIClient.h"
#include "app/NaliaApp.h"
#include "controller/NaliaController.h"
#include "core/UserDefaults.h"
#include "platform/Preferences.h"
#include "settings/SettingsWindowModel.h"
#include "support/QmlFixture.h"
#include "ui/ArcadeFX.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using Panel = NaliaController::SidePanel;

// The main window on the test display, muted and without a key: what it opens over itself or
// beside itself, and the mini floating window it becomes.
class MainWindowForms : public testing::Test {
protected:
    void SetUp() override {
        qputenv("NALIA_TEST_MUTE", "1");
        // No button sounds: a sound still playing as the process ends races the sound server.
        Preferences::standard().setBool(UserDefaults::buttonSoundsKey, false);
        controller().ai()->setOfflineReplyDelay(10ms);
        ASSERT_TRUE(nalia.start());
        window = nalia.mainWindow();
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    static NaliaController &controller() { return NaliaController::shared(); }

    template <typename T = QQuickItem>
    T *find(QObject *root, const char *name) const {
        return qobject_cast<T *>(QmlFixture::findIn(root, name));
    }
    bool shows(const char *name) const {
        const QQuickItem *item = find(window, name);
        return item && item->isVisible();
    }
    static void click(QQuickItem *item) {
        ASSERT_NE(item, nullptr);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(item->window(), Qt::LeftButton, {}, centre.toPoint());
    }
    static QQuickWindow *settingsWindow() {
        for (QWindow *top : QGuiApplication::topLevelWindows())
            if (top->objectName() == "settingsWindow")
                return qobject_cast<QQuickWindow *>(top);
        return nullptr;
    }
    QObject *sheet() const { return QmlFixture::findIn(window, "credentialSheet"); }
    bool menuBarShown() const {
        return window->property("menuBar").value<QQuickItem *>()->isVisible();
    }

    // Staged: the window neither takes the focus nor greets.
    NaliaApp nalia{controller(), {"nalia", "--uishot"}};
    QQuickWindow *window = nullptr;
};

} // namespace

// Whichever way it is asked for, the one settings window comes to the front on the tab asked
// for, else on the one it last showed; closing it only hides it.
TEST_F(MainWindowForms, EveryRouteOpensTheOneSettingsWindowOnItsTab) {
    Preferences::standard().setString(UserDefaults::settingsTabKey, "voice");
    struct Route {
        const char *name;
        std::function<void()> ask;
        const char *title;
    };
    const QList<Route> routes = {
        {"the menus' Settings…", [&] { QMetaObject::invokeMethod(&nalia.frame(), "openSettings"); },
         "Voice"},
        {"the sidebar's Memory tile", [&] { nalia.sidebar().activate("memory"); }, "Memory"},
        {"the sidebar's Settings tile", [&] { nalia.sidebar().activate("settings"); }, "Memory"},
        {"a side panel", [] { controller().setPanel(Panel::Settings); }, "Memory"},
        {"the carousel's Settings chip", [&] { nalia.view().openSettings(); }, "Memory"},
    };
    QQuickWindow *first = nullptr;
    for (const Route &route : routes) {
        SCOPED_TRACE(route.name);
        route.ask();
        QQuickWindow *settings = settingsWindow();
        ASSERT_NE(settings, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(settings));
        EXPECT_EQ(settings->title(), route.title);
        EXPECT_EQ(controller().panel(), Panel::None);
        if (first)
            EXPECT_EQ(settings, first) << "a second window";
        first = settings;
        settings->close();
        EXPECT_FALSE(settings->isVisible());
    }

    // Asked again while it shows, it stays the one window and turns to the tab asked for.
    nalia.view().openSettings();
    nalia.sidebar().activate("memory");
    EXPECT_EQ(settingsWindow(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->title(), "Memory");
}

// The notices, the settings window and the full layout's panel ask the controller for the
// sheet; the window shows it over itself (the mini window over itself) and Done ends the ask.
TEST_F(MainWindowForms, TheCredentialSheetShowsOverEitherFormAndDoneEndsTheRequest) {
    EXPECT_EQ(sheet(), nullptr);
    nalia.frame().openSettings("general");
    QQuickWindow *settings = settingsWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
    settings->resize(560, 860); // the button lies below the tab's first screenful
    QTest::qWait(50);
    click(find(settings, "openCredentials"));
    EXPECT_TRUE(controller().showCredentials());
    ASSERT_NE(sheet(), nullptr);
    EXPECT_TRUE(sheet()->property("visible").toBool());
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows("doneButton"); }, 2000));
    click(find(window, "doneButton"));
    EXPECT_TRUE(QTest::qWaitFor([] { return !controller().showCredentials(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet() == nullptr; }, 2000));

    nalia.commands().toggleMini();
    controller().setShowCredentials(true);
    ASSERT_NE(sheet(), nullptr);
    EXPECT_NE(QmlFixture::findIn(find(window, "miniContent"), "credentialSheet"), nullptr)
        << "one sheet, the mini window's";
    EXPECT_EQ(find<QObject>(window, "windowSheet")->property("item").value<QObject *>(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows("doneButton"); }, 2000));
    click(find(window, "doneButton"));
    EXPECT_TRUE(QTest::qWaitFor([] { return !controller().showCredentials(); }, 2000));
    nalia.commands().toggleMini();
}

// The menus' "Mini Floating Mode" makes the same window the small floating one at the bottom
// right of the work area; its back button and the menus' shortcut give back the window exactly
// as it was: frame, smallest size, flags and what showed.
TEST_F(MainWindowForms, TheMiniWindowComesBackAsTheWindowWas) {
    nalia.frame().setSidebarShown(true);
    QTest::qWait(50);
    const QRect frame = window->geometry();
    const Qt::WindowFlags flags = window->flags();
    const QSize smallest = window->minimumSize();
    EXPECT_EQ(smallest, QSize(820, 600));
    const QRect area = window->screen()->availableGeometry();
    const QRect mini(area.x() + area.width() - 380, area.y() + area.height() - 24 - 520, 360, 520);

    struct Way {
        const char *name;
        std::function<void()> leave;
    };
    const QList<Way> ways = {
        {"the back button", [&] { click(find(window, "fullWindowButton")); }},
        {"the menus' shortcut",
         [&] {
             // Shortcuts go to the active window. The test display has no window manager and
             // other tests' windows share it, so any of them may take the focus at any moment:
             // ask for it again until the key lands.
             ASSERT_TRUE(QTest::qWaitFor(
                 [&] {
                     if (!window->isActive())
                         window->requestActivate();
                     else
                         QTest::keyClick(window, Qt::Key_M,
                                         Qt::ControlModifier | Qt::ShiftModifier);
                     return !controller().miniMode();
                 },
                 15000));
         }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        nalia.commands().toggleMini();
        EXPECT_TRUE(nalia.frame().mini());
        EXPECT_TRUE(window->flags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(window->minimumSize(), QSize(320, 460));
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->geometry() == mini; }, 3000))
            << window->geometry().x() << "," << window->geometry().y() << " "
            << window->geometry().width() << "×" << window->geometry().height();
        EXPECT_TRUE(shows("miniLayout"));
        EXPECT_TRUE(shows("miniField"));
        for (const char *hidden : {"toolbar", "stageColumn", "sidebarColumn"})
            EXPECT_FALSE(shows(hidden)) << hidden;
        EXPECT_FALSE(menuBarShown());

        way.leave();
        EXPECT_FALSE(controller().miniMode());
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->geometry() == frame; }, 3000));
        EXPECT_EQ(window->minimumSize(), smallest);
        EXPECT_EQ(window->flags(), flags);
        for (const char *shown : {"toolbar", "stageColumn", "sidebarColumn"})
            EXPECT_TRUE(shows(shown)) << shown;
        EXPECT_TRUE(menuBarShown());
        EXPECT_EQ(find(window, "miniLayout"), nullptr);
    }
}
