/*
 * Plays generated tones through the real audio output and measures how loud this process is heard,
 * so player state and actual sound are checked together.
 */
#include "platform/ClipPlayer.h"
#include "MusicFixtures.h"
#include "platform/WavFormat.h"

#include <QSignalSpy>
#include <QTest>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A mono 440 Hz tone as a WAV file.
QByteArray toneWAV(double seconds) {
    // At 22050 frames a second, 1.5 seconds are 33075 frames of two bytes each.
    const int frames = int(seconds * 22050);
    QByteArray pcm(frames * 2, Qt::Uninitialized);
    for (int n = 0; n < frames; ++n)
        qToLittleEndian(qint16(12000 * std::sin(2 * M_PI * 440 * n / 22050.0)), pcm.data() + n * 2);
    return WavFormat::fromPCM16(pcm, 22050, 1);
}

} // namespace

TEST(ClipPlayer, RefusesBytesThatAreNoSound) {
    ClipPlayer player;
    EXPECT_FALSE(player.load("RIFF but not really a sound file"));
    EXPECT_FALSE(player.isLoaded());
    // Playing with nothing loaded must do nothing.
    player.play();
    EXPECT_FALSE(player.isPlaying());
}

TEST(ClipPlayer, PlaysAClipToItsEndAndIsHeard) {
    ClipPlayer player;
    ASSERT_TRUE(player.load(toneWAV(1.5)));
    EXPECT_EQ(player.sampleRate(), 22050);
    EXPECT_EQ(player.channelCount(), 1);
    EXPECT_NEAR(player.duration(), 1.5, 1e-6);
    QSignalSpy finished(&player, &ClipPlayer::finished);

    player.play();
    // Listening takes 600 ms of a 1.5 second clip, so it is still playing when level and position
    // are read.
    EXPECT_GT(MusicFixtures::ownPlaybackLoudness(600), 1000);
    EXPECT_GT(player.level(), 0.1f);
    EXPECT_GT(player.position(), 0.1);
    EXPECT_TRUE(finished.wait(5000));
    EXPECT_FALSE(player.isPlaying());
}

TEST(ClipPlayer, PausedAndSilencedClipsAreNotHeard) {
    ClipPlayer player;
    ASSERT_TRUE(player.load(toneWAV(3)));
    // Looping rules out the end of the clip as the reason for silence.
    player.setLooping(true);
    player.setVolume(0);
    player.play();
    EXPECT_LT(MusicFixtures::ownPlaybackLoudness(500), 50);
    player.setVolume(1);
    EXPECT_GT(MusicFixtures::ownPlaybackLoudness(500), 1000);
    player.pause();
    // Gives sound already handed to the output time to drain before listening again.
    QTest::qWait(300);
    EXPECT_LT(MusicFixtures::ownPlaybackLoudness(500), 50);
}
