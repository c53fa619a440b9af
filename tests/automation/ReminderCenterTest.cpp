/*
 * Checks the two layers of timed reminders against the real clock: DeadlineTimer, which waits for
 * a fixed moment in bounded steps, and ReminderCenter, which keeps a list of pending reminders and
 * sends a desktop notification when one is due. The center tests create a NotificationsListener
 * first and read from it what was shown. Waiting goes through Qt's event loop, since timers and
 * signals need it to run.
 */
#include "automation/ReminderCenter.h"
#include "NotificationsListener.h"
#include "automation/DeadlineTimer.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(DeadlineTimer, FiresOnceAtTheDeadlineAfterSeveralSteps) {
    // With 300 ms to go and steps of at most 40 ms, the timer has to wake several times before it
    // may fire.
    const QDateTime deadline = QDateTime::currentDateTimeUtc().addMSecs(300);
    DeadlineTimer timer(deadline, 40ms);
    QSignalSpy expired(&timer, &DeadlineTimer::expired);
    timer.start();
    EXPECT_LE(timer.stepInterval(), 40);

    ASSERT_TRUE(expired.wait(2000));
    EXPECT_GE(QDateTime::currentDateTimeUtc(), deadline);
    // The loop runs on for 200 ms, five full steps, so a timer that kept stepping after its
    // deadline would be counted twice.
    QTest::qWait(200);
    EXPECT_EQ(expired.count(), 1);
}

// Thirty days is past what one QTimer can count; the timer waits in steps instead of firing
// at once or never.
TEST(DeadlineTimer, FarDeadlineWaitsInSteps) {
    // Thirty days are 2,592,000,000 ms, more than the 2,147,483,647 a 32-bit int holds. No step is
    // passed here, so the 60,000 ms below is the default.
    DeadlineTimer timer(QDateTime::currentDateTimeUtc().addDays(30));
    QSignalSpy expired(&timer, &DeadlineTimer::expired);
    timer.start();
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.stepInterval(), 60'000);
    QTest::qWait(100);
    EXPECT_EQ(expired.count(), 0);
}

TEST(DeadlineTimer, PastDeadlineFiresAtTheNextTurnOfTheLoop) {
    DeadlineTimer timer(QDateTime::currentDateTimeUtc().addSecs(-5));
    QSignalSpy expired(&timer, &DeadlineTimer::expired);
    timer.start();
    // Nothing may be emitted from inside start(), even for a deadline already past; the signal
    // comes once the loop runs.
    EXPECT_EQ(expired.count(), 0);
    EXPECT_TRUE(expired.wait(1000));
}

TEST(ReminderCenter, ReminderFiresOnceWithANotification) {
    NotificationsListener listener;
    ASSERT_TRUE(listener.registered());
    ReminderCenter center;
    QList<NaliaReminder> fired;
    center.setOnFire([&fired](const NaliaReminder &reminder) { fired.append(reminder); });

    const QDateTime before = QDateTime::currentDateTimeUtc();
    const NaliaReminder reminder = center.schedule("Stretch", 1);
    EXPECT_EQ(center.items(), QList{reminder});
    EXPECT_EQ(reminder.title, QString("Stretch"));
    // The fire date is counted from the call, so it lies 1000 ms after the moment noted before it,
    // with 50 ms of tolerance for the time in between.
    EXPECT_NEAR(before.msecsTo(reminder.fireDate), 1000, 50);

    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.received().size() == 1; }, 5000));
    EXPECT_GE(QDateTime::currentDateTimeUtc(), reminder.fireDate);
    ASSERT_EQ(fired, QList{reminder});
    // A reminder that has fired leaves the list without a call to cancel.
    EXPECT_TRUE(center.items().isEmpty());

    const auto shown = listener.received().first();
    EXPECT_EQ(shown.appName, QString("Nalia"));
    EXPECT_EQ(shown.summary, QString("Nalia"));
    EXPECT_EQ(shown.body, QString("Reminder: Stretch"));

    // Longer than the reminder's own delay of one second, so a reminder that started over would
    // show up as a second notification.
    QTest::qWait(1500);
    EXPECT_EQ(listener.received().size(), 1);
    EXPECT_EQ(fired.size(), 1);
}

TEST(ReminderCenter, PlainTimerSaysTheTimerIsDone) {
    NotificationsListener listener;
    ASSERT_TRUE(listener.registered());
    ReminderCenter center;
    // "Timer" is the title the parser gives to requests without a subject, and it selects the
    // other wording of the body.
    center.schedule("Timer", 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listener.received().isEmpty(); }, 5000));
    EXPECT_EQ(listener.received().first().body, QString("Your timer is done!"));
}

// A server that reads markup in bodies gets the user's words escaped, shown as typed.
TEST(ReminderCenter, BodyStaysPlainTextOnAMarkupServer) {
    NotificationsListener listener({"body", "body-markup"});
    ASSERT_TRUE(listener.registered());
    ReminderCenter center;
    center.schedule("Check <b>mail</b> & <a href=\"x\">news</a>", 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listener.received().isEmpty(); }, 5000));
    EXPECT_EQ(listener.received().first().body,
              QString("Reminder: Check &lt;b&gt;mail&lt;/b&gt; &amp; &lt;a "
                      "href=&quot;x&quot;&gt;news&lt;/a&gt;"));
}

TEST(ReminderCenter, CancelledReminderSendsNothing) {
    NotificationsListener listener;
    ASSERT_TRUE(listener.registered());
    ReminderCenter center;
    int firedCount = 0;
    center.setOnFire([&firedCount](const NaliaReminder &) { ++firedCount; });
    QSignalSpy changed(&center, &ReminderCenter::itemsChanged);

    const NaliaReminder first = center.schedule("Stretch", 1);
    const NaliaReminder second = center.schedule("Tea", 600);
    center.cancel(first.id);
    EXPECT_EQ(center.items(), QList{second});

    // Counted after the first real cancel. Cancelling the same id again, or an unknown one, must
    // neither emit itemsChanged nor touch the list.
    const int changes = changed.count();
    center.cancel(first.id);
    center.cancel(QUuid::createUuid());
    EXPECT_EQ(changed.count(), changes);
    EXPECT_EQ(center.items(), QList{second});

    // Waits past the one second at which the cancelled reminder was due; "Tea", due after 600
    // seconds, cannot fire in that time.
    QTest::qWait(1600);
    EXPECT_TRUE(listener.received().isEmpty());
    EXPECT_EQ(firedCount, 0);
}
