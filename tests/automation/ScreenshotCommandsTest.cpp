/*
 * Takes a screenshot once through a typed sentence and once through an action tag, and checks that
 * both end up in the same task log and that the first leaves a readable image on the Desktop.
 */
#include "AssistantDesk.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

TEST(ScreenshotCommands, TheMatcherAndTheTagSaveToTheDesktop) {
    AssistantDesk desk;
    const QStringList lines = desk.match("Hey Nalia, take a screenshot");
    ASSERT_EQ(desk.macTasks.recentTasks().size(), 1);
    const QString fileName = desk.macTasks.recentTasks().first().detail;
    EXPECT_EQ(lines,
              QStringList{"Tool result: Took a desktop screenshot and saved it to Desktop (" +
                          fileName + ")."});
    EXPECT_FALSE(QImage(QDir::homePath() + "/Desktop/" + fileName).isNull());

    // The tag is cut out of the reply together with the blank before it.
    EXPECT_EQ(desk.runTags("Cheese! [Action: screenshot]"), "Cheese!");
    EXPECT_EQ(desk.logTitles(), (QStringList{"Captured Screenshot", "Captured Screenshot"}));
}
