/*
 * Schedules two reminders on a started controller and waits for both to show up as chat messages,
 * the last of them also spoken.
 */
#include "ControllerFixture.h"

#include "automation/ReminderCenter.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class ControllerReminderTest : public ControllerFixture {};

} // namespace

TEST_F(ControllerReminderTest, FiredRemindersAreAnnouncedInTheChat) {
    useGemini();
    start();
    controller->reminders()->schedule("Timer", 1);
    controller->reminders()->schedule("Call mum", 1);
    // Three is the one message already there after start() plus one for each reminder; mid(1)
    // below skips that first one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->messages().size() == 3; }, 5000));
    EXPECT_EQ(chatTexts().mid(1),
              (QStringList{"Ding ding! Your timer is done.", "Hey, reminder time: Call mum."}));
    EXPECT_EQ(controller->messages().last().emotion, NaliaEmotion::excited);
    EXPECT_EQ(speech->lastSpokenText(), "Hey, reminder time: Call mum.");
}
