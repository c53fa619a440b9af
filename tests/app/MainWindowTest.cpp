#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <gtest/gtest.h>

TEST(MainWindow, OpensAndClosingTheLastWindowEndsTheApp) {
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/Nalia/Main.qml")));
    ASSERT_EQ(engine.rootObjects().size(), 1);

    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), QString("mainWindow"));
    EXPECT_EQ(window->title(), QString("Nalia"));
    EXPECT_TRUE(window->isVisible());

    QTimer::singleShot(0, window, &QWindow::close);
    EXPECT_EQ(QGuiApplication::exec(), 0);
}
