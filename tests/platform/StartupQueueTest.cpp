/*
 * Runs the process-wide startup queue against the real event loop. Work given to later() waits
 * while a hold is on and runs from the loop once the hold has ended, either by release() or by
 * running out.
 */
#include "platform/StartupQueue.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;

namespace {

// The queue outlives a test; each test leaves it let go.
struct Released {
    ~Released() { StartupQueue::shared().release(); }
};

} // namespace

TEST(StartupQueue, HeldWorkWaitsForTheReleaseAndKeepsItsOrder) {
    Released released;
    QObject context;
    QStringList ran;
    // Sixty seconds is far longer than the test takes, so the queue can open here by release()
    // alone.
    StartupQueue::shared().hold(60s);
    StartupQueue::later(&context, [&] { ran.append("first"); });
    StartupQueue::later(&context, [&] { ran.append("second"); });
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran.isEmpty());

    StartupQueue::shared().release();
    EXPECT_TRUE(ran.isEmpty()); // started, not run inside release()
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, QStringList({"first", "second"}));

    // Once let go, work runs at the next turn of the event loop.
    StartupQueue::later(&context, [&] { ran.append("third"); });
    EXPECT_EQ(ran.size(), 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(ran.last(), "third");
}

TEST(StartupQueue, AHoldEndsByItselfAndWorkOfAGoneContextIsDropped) {
    Released released;
    QObject context;
    auto gone = std::make_unique<QObject>();
    bool ran = false;
    bool ranForGone = false;
    StartupQueue::shared().hold(20ms);
    StartupQueue::later(gone.get(), [&] { ranForGone = true; });
    StartupQueue::later(&context, [&] { ran = true; });
    // The context dies after its work was queued but before the hold ends. Its work stood first in
    // the queue, so once the second item has run, ranForGone is settled.
    gone.reset();
    EXPECT_TRUE(StartupQueue::shared().isHeld());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 5000));
    EXPECT_FALSE(StartupQueue::shared().isHeld());
    EXPECT_FALSE(ranForGone);
}
