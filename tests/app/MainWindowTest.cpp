#include "app/NaliaApp.h"
#include "app/SingleInstance.h"
#include "platform/AppPaths.h"

#include <QApplication>
#include <QQuickWindow>
#include <QTimer>
#include <gtest/gtest.h>

TEST(MainWindow, OpensAtItsSizeAndClosingKeepsTheCompanionUntilALaterLaunchShowsItAgain) {
    NaliaApp nalia({"nalia"});
    ASSERT_TRUE(nalia.start());
    QQuickWindow *window = nalia.mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(1100, 760));
    EXPECT_EQ(window->minimumSize(), QSize(820, 600));

    bool hiddenAndRunning = false;
    QTimer::singleShot(0, window, &QWindow::close);
    QTimer::singleShot(200, window, [&] {
        hiddenAndRunning = !window->isVisible();
        EXPECT_TRUE(SingleInstance(AppPaths::dataDir()).handOver());
    });
    QObject::connect(window, &QWindow::visibleChanged, window, [&](bool visible) {
        if (visible && hiddenAndRunning)
            QCoreApplication::exit(7);
    });
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 7) << "the window did not come back";
    EXPECT_TRUE(hiddenAndRunning) << "closing the window ended the companion";
}
