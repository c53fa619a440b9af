#include "app/NaliaApp.h"
#include "characters/CharacterStore.h"
#include "controller/NaliaController.h"
#include "support/QmlFixture.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Long enough for several of the stage's frames, which come 20 to 60 times a second.
constexpr int quietMs = 1500;

// The main window on the test display with its stage animating, left alone.
class RestingWindow : public testing::Test {
protected:
    void SetUp() override {
        qputenv("NALIA_TEST_MUTE", "1");
        ASSERT_TRUE(nalia.start());
        window = nalia.mainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->property("drawn").toBool(); }));
        stage = qobject_cast<QQuickItem *>(QmlFixture::findIn(window, "characterStage"));
        ASSERT_NE(stage, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([this] { return clockRuns(); }));
    }

    bool clockRuns() const { return stage->property("clockRunning").toBool(); }
    // Whether the window draws a frame within the quiet time.
    bool drawsAFrame() const {
        QSignalSpy frames(window, &QQuickWindow::frameSwapped);
        return frames.wait(quietMs);
    }
    // Whether the window soon stops drawing: the last changes settle first.
    bool settlesWithoutFrames() const {
        return QTest::qWaitFor([this] { return !drawsAFrame(); }, 4 * quietMs);
    }

    NaliaApp nalia{NaliaController::shared(), {"nalia", "--uishot"}};
    QQuickWindow *window = nullptr;
    QQuickItem *stage = nullptr;
};

// What `item` shows, drawn at the next frame.
QImage grabbed(QQuickItem &item) {
    const QSharedPointer<QQuickItemGrabResult> result = item.grabToImage();
    if (!result)
        return {};
    QSignalSpy ready(result.data(), &QQuickItemGrabResult::ready);
    return ready.wait() ? result->image() : QImage();
}

} // namespace

TEST_F(RestingWindow, DrawsNoFramesWhileHiddenOrMinimisedAndDrawsAgainWhenShown) {
    const struct {
        const char *name;
        std::function<void(QQuickWindow &)> putAway;
    } ways[] = {
        {"hidden in the tray", [](QQuickWindow &w) { w.hide(); }},
        {"minimised", [](QQuickWindow &w) { w.showMinimized(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(drawsAFrame());
        way.putAway(*window);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !clockRuns(); }));
        // Without a window manager a minimised window stays on the display, which may draw
        // what its losing the focus changed; then nothing more.
        EXPECT_TRUE(settlesWithoutFrames());
        window->showNormal();
        ASSERT_TRUE(QTest::qWaitFor([this] { return clockRuns(); }));
    }
    EXPECT_TRUE(drawsAFrame());
}

// Every frame at rest is one the stage asked for: with its clock stopped, nothing draws.
TEST_F(RestingWindow, NothingButTheStageDrawsAtRest) {
    EXPECT_TRUE(drawsAFrame());
    stage->setProperty("animate", false);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !clockRuns(); }));
    EXPECT_TRUE(settlesWithoutFrames());
}

// The name's shadow is a picture kept from frame to frame: a new name draws it again, and the
// new picture is kept in turn.
TEST_F(RestingWindow, TheNamesShadowIsDrawnAgainForANewName) {
    auto *shadow = qobject_cast<QQuickItem *>(QmlFixture::findIn(window, "nameShadow"));
    auto *picture = qobject_cast<QQuickItem *>(QmlFixture::findIn(window, "nameShadowPicture"));
    ASSERT_NE(shadow, nullptr);
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([picture] { return picture->isVisible(); }));
    const QImage first = grabbed(*shadow);
    ASSERT_FALSE(first.isNull());
    CharacterStore &characters = CharacterStore::shared();
    const QString id = characters.selectedID();
    const QString given = characters.names().value(id);

    characters.setCustomName(id, QStringLiteral("Wim"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return grabbed(*shadow) != first; }));
    EXPECT_TRUE(QTest::qWaitFor([picture] { return picture->isVisible(); }));
    characters.setCustomName(id, given);
    EXPECT_TRUE(QTest::qWaitFor([&] { return grabbed(*shadow) == first; }));
}

// The hover effects' module pulls in a shader compiler; the window's first frame does not wait
// for it.
TEST_F(RestingWindow, StartsWithoutLoadingTheHoverEffectsModule) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("libqtgraphicaleffectsplugin"));
}
