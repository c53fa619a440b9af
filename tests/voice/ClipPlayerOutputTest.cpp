#include "VoiceFixtures.h"
#include "platform/ClipPlayer.h"
#include "support/DesktopFixtures.h"
#include "support/SinkRecorder.h"

#include <QElapsedTimer>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace VoiceFixtures;

TEST(ClipPlayerOutput, RateShortensPlaybackAndPositionCountsClipSeconds) {
    warmUpAudio();
    ClipPlayer player;
    ASSERT_TRUE(player.load(toneWAV(2.0, 22050)));
    player.setRate(1.4);
    QSignalSpy finished(&player, &ClipPlayer::finished);
    SinkRecorder recorder;
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(player.play());
    QTest::qWait(700);
    EXPECT_NEAR(player.position(), 0.7 * 1.4, 0.2);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_NEAR(double(clock.elapsed()) / 1000, 2.0 / 1.4, 0.35);
    EXPECT_GT(recorder.loudness(), 1000) << "stretched audio is still heard";
}

// An output that takes no more samples (its device suspended) never says the clip has played
// out; the clip ends anyway, a margin after its length.
TEST(ClipPlayerOutput, AClipEndsWhenTheOutputStopsTakingSamples) {
    warmUpAudio();
    PrivateSink sink;
    ASSERT_FALSE(sink.device().isNull());
    DesktopFixtures::runTool("pactl", {"suspend-sink", sink.name(), "1"});
    ClipPlayer player;
    ASSERT_TRUE(player.setDevice(sink.device()));
    ASSERT_TRUE(player.load(toneWAV(1.0, 22050)));
    QSignalSpy finished(&player, &ClipPlayer::finished);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(finished.wait(8000));
    EXPECT_LT(clock.elapsed(), 4500);
    EXPECT_FALSE(player.isPlaying());
}

TEST(ClipPlayerOutput, SeekMovesThePosition) {
    warmUpAudio();
    ClipPlayer player;
    ASSERT_TRUE(player.load(toneWAV(3.0, 22050)));
    ASSERT_TRUE(player.play());
    player.seek(2.0);
    QTest::qWait(300);
    EXPECT_NEAR(player.position(), 2.3, 0.2);
    QSignalSpy finished(&player, &ClipPlayer::finished);
    EXPECT_TRUE(finished.wait(3000));
}

TEST(ClipPlayerOutput, AStopIsNotFollowedByFinished) {
    warmUpAudio();
    ClipPlayer player;
    ASSERT_TRUE(player.load(toneWAV(0.15, 22050)));
    QSignalSpy finished(&player, &ClipPlayer::finished);
    ASSERT_TRUE(player.play());
    // Stop just as the clip ends, when its end may already be on its way.
    QTest::qWaitFor([&] { return player.position() >= 0.14; }, 2000);
    player.stop();
    QTest::qWait(400);
    EXPECT_EQ(finished.size(), 0);
    EXPECT_FALSE(player.isPlaying());
}

// Stopping or destroying a playing player hands control to nothing else: other code run in the
// middle of it could reach the player, or an owner halfway through its destructor.
TEST(ClipPlayerOutput, StoppingOrDestroyingRunsNoOtherEvents) {
    warmUpAudio();
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "stopped");
        auto player = std::make_unique<ClipPlayer>();
        ASSERT_TRUE(player->load(toneWAV(2.0, 22050)));
        ASSERT_TRUE(player->play());
        ASSERT_TRUE(QTest::qWaitFor([&] { return player->position() > 0; }, 2000));
        bool inside = true;
        bool ranInside = false;
        QMetaObject::invokeMethod(
            qApp, [&] { ranInside = inside; }, Qt::QueuedConnection);
        if (destroy)
            player.reset();
        else
            player->stop();
        inside = false;
        QCoreApplication::processEvents();
        EXPECT_FALSE(ranInside);
    }
}

TEST(ClipPlayerOutput, AnOutputThatIsGoneRefusesToStart) {
    const QString module = DesktopFixtures::runTool(
        "pactl", {"load-module", "module-null-sink", "sink_name=nalia_gone"});
    QAudioDevice gone;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QAudioDevice &device : QMediaDevices::audioOutputs()) {
                if (device.id() == "nalia_gone")
                    gone = device;
            }
            return !gone.isNull();
        },
        3000));
    DesktopFixtures::runTool("pactl", {"unload-module", module});
    QTest::qWait(300);

    ClipPlayer player;
    ASSERT_TRUE(player.load(toneWAV(1.0, 22050)));
    player.setDevice(gone);
    QSignalSpy finished(&player, &ClipPlayer::finished);
    QSignalSpy failed(&player, &ClipPlayer::failed);
    const bool started = player.play();
    // Either it refuses at once or it reports the failure; it never plays on in silence.
    EXPECT_TRUE(!started || failed.wait(3000));
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(finished.size(), 0);
}

TEST(ClipPlayerOutput, PowerIsMeasuredAfterTheVolume) {
    warmUpAudio();
    ClipPlayer player;
    ASSERT_TRUE(player.load(toneWAV(1.0, 22050, 16384)));
    player.setVolume(0.1f);
    ASSERT_TRUE(player.play());
    QTest::qWait(200);
    // A sine of half scale is -9 dBFS; a tenth of it another -20 dB.
    EXPECT_NEAR(player.averagePower(), -29, 1.5);
    player.stop();
    EXPECT_EQ(player.averagePower(), -160);
}
