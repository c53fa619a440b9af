#include "support/QmlFixture.h"

#include <QQuickWindow>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>

// The badge's glow goes on without having the window drawn at every refresh of the display.
TEST(NameBadge, GlowsInFewFrames) {
    QmlFixture view(QUrl(QStringLiteral("qrc:/Nalia/NameBadge.qml")), {}, QSize(80, 20));
    ASSERT_TRUE(view.ok()) << view.errors().toStdString();
    ASSERT_TRUE(view.show());
    std::atomic<int> frames = 0; // counted on the render thread
    QObject::connect(
        view.window(), &QQuickWindow::frameSwapped, view.window(), [&frames] { ++frames; },
        Qt::DirectConnection);
    const double first = view.root()->property("pulse").toDouble();
    QTest::qWait(1000);
    EXPECT_LE(frames.load(), 15);
    EXPECT_NE(view.root()->property("pulse").toDouble(), first);
}
