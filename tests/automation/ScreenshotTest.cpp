/*
 * Takes one screenshot through MacTaskCenter and follows the returned path to the file name, the
 * image and the newest entry of the task log.
 */
#include "automation/MacTaskCenter.h"
#include "support/RecordingOpener.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

using TestSupport::await;

TEST(MacTaskCenter, ScreenshotLandsOnTheDesktop) {
    const RecordingOpener opener; // the file is then shown in its folder
    MacTaskCenter center;
    const auto path = await(center.takeScreenshot());
    // Stops the test when no path came back, before *path is read.
    ASSERT_TRUE(path);
    const QFileInfo file(*path);
    EXPECT_EQ(file.absolutePath(), QDir::homePath() + QStringLiteral("/Desktop"));
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral("^Nalia_Screenshot_\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2}\\.png$"))
            .match(file.fileName())
            .hasMatch())
        << file.fileName().toStdString();
    // QImage is null when a file cannot be decoded, so this asks for a real picture and not just a
    // matching name.
    EXPECT_FALSE(QImage(*path).isNull());
    EXPECT_EQ(center.recentTasks().first().title, QString("Captured Screenshot"));
    EXPECT_EQ(center.recentTasks().first().detail, file.fileName());
}
