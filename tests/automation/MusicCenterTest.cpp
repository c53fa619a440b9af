/*
 * Tests the built-in studio of MusicCenter: which loop a request picks, how the transport moves
 * among the four loops, and how volume and ducking reach the player. Starting a track sets its
 * texts first and renders its sound afterwards, and studioPlayer() can be null until that is done.
 * Tests therefore await the start or poll isPlaying() before they touch the player. Two tests also
 * record the process's own output, to prove that a loop is really heard.
 */
#include "automation/MusicCenter.h"
#include "MusicFixtures.h"
#include "platform/ClipPlayer.h"
#include "support/TestSupport.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Has to cover the rendering of a loop as well as the start of playback.
constexpr int renderWaitMs = 30000;

bool waitUntilPlaying(const MusicCenter &music) {
    return QTest::qWaitFor([&] { return music.isPlaying(); }, renderWaitMs);
}

// Each test starts with the desktop's player stopped: a centre reads what it plays at start.
class MusicCenterTest : public testing::Test {
protected:
    void SetUp() override { MusicFixtures::stopDesktopPlayer(); }
};

} // namespace

TEST_F(MusicCenterTest, StartsIdleWithTheFirstLoopsTexts) {
    MusicCenter music;
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(music.trackTitle(), "Midnight Espresso");
    EXPECT_EQ(music.artistName(), "Nalia Lo-Fi Studio");
    EXPECT_EQ(music.sourceName(), "Nalia Studio");
    EXPECT_FLOAT_EQ(music.volume(), 0.65f);
    // These are the idle levels; a centre that has played and was paused shows seven equal bars of
    // 0.16 instead.
    EXPECT_EQ(music.eqLevels(), (QList<qreal>{0.2, 0.35, 0.5, 0.3, 0.6, 0.4, 0.25}));
    EXPECT_EQ(music.studioTracks().size(), 4);
}

TEST_F(MusicCenterTest, PlaySomeMusicStartsTheLofiLoopAndItIsHeard) {
    MusicCenter music;
    EXPECT_EQ(TestSupport::await(music.playRequestedMusic("play some music")).text,
              "Playing 'Midnight Espresso' (Chill Lo-Fi) in Nalia Studio.");
    EXPECT_EQ(music.sourceName(), "Nalia Studio • Chill Lo-Fi");
    ASSERT_TRUE(waitUntilPlaying(music));
    // Guards the dereference below, as the pointer is null while no loop has been started.
    ASSERT_TRUE(music.studioPlayer());
    EXPECT_TRUE(music.studioPlayer()->isPlaying());
    // The loop opens with a 0.35 s fade-in; a second from the start it is well audible.
    QTest::qWait(400);
    EXPECT_GT(MusicFixtures::ownPlaybackLoudness(1000), 500);

    // The equaliser moves while the loop plays.
    const QList<qreal> before = music.eqLevels();
    // Leaves time between the two snapshots for the bars to move.
    QTest::qWait(300);
    const QList<qreal> after = music.eqLevels();
    EXPECT_NE(before, after);
    // The bars of a playing loop stay within 0.22 to 0.90, so even the lowest stands above the
    // paused level of 0.16.
    for (qreal level : after) {
        EXPECT_GE(level, 0.22);
        EXPECT_LE(level, 0.90);
    }
}

TEST_F(MusicCenterTest, GenreRequestsPlayTheirLoop) {
    struct Case {
        const char *query;
        int index;
        const char *answer;
    };
    // The last row names no genre: it gets loop 0, and its answer has no genre in brackets.
    const QList<Case> cases = {
        {"jazz", 2, "Playing 'Shibuya Rain Lounge' (Cafe Jazz) in Nalia Studio."},
        {"something energetic", 1, "Playing 'Golden Hour Drive' (Synthwave) in Nalia Studio."},
        {"music for sleep", 3,
         "Playing 'Aurora Glass Drift' (Deep Focus Ambient) in Nalia Studio."},
        {"play", 0, "Playing 'Midnight Espresso' in Nalia Studio."},
    };
    // One centre takes all the requests in turn, so each must replace the loop chosen by the one
    // before.
    MusicCenter music;
    for (const Case &c : cases) {
        EXPECT_EQ(TestSupport::await(music.playRequestedMusic(c.query)).text, c.answer);
        EXPECT_EQ(music.currentStudioIndex(), c.index);
    }
    EXPECT_EQ(music.sourceName(), "Nalia Studio • Chill Lo-Fi");
    EXPECT_TRUE(waitUntilPlaying(music));
}

TEST_F(MusicCenterTest, TransportWrapsAroundTheStudio) {
    MusicCenter music;
    // Indexes wrap around the four tracks: -1 becomes 3, and the next track after 3 is 0.
    TestSupport::await(music.startStudioTrack(-1));
    EXPECT_EQ(music.currentStudioIndex(), 3);
    EXPECT_EQ(music.trackTitle(), "Aurora Glass Drift");
    EXPECT_EQ(music.artistName(), "Nalia Ambient");
    EXPECT_TRUE(music.isPlaying());

    music.nextTrack();
    EXPECT_EQ(music.currentStudioIndex(), 0);
    EXPECT_EQ(music.trackTitle(), "Midnight Espresso");
    ASSERT_TRUE(waitUntilPlaying(music));

    music.pause();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(music.studioPlayer()->isPlaying());
    EXPECT_EQ(music.eqLevels(), QList<qreal>(7, 0.16));

    // A paused studio player still owns next and previous.
    music.previousTrack();
    EXPECT_EQ(music.currentStudioIndex(), 3);
    ASSERT_TRUE(waitUntilPlaying(music));
    music.togglePlayPause();
    EXPECT_FALSE(music.isPlaying());
    music.togglePlayPause();
    EXPECT_TRUE(waitUntilPlaying(music));
    EXPECT_EQ(music.currentStudioIndex(), 3);
}

TEST_F(MusicCenterTest, APauseDuringRenderingKeepsTheLoopFromStarting) {
    MusicCenter music;
    // A QCoro task runs at once up to its first suspension, so the title is set before anything is
    // awaited. Index 5 wraps to 1, the second loop. The task is kept so that the pause falls
    // between the start and the end of the rendering.
    QCoro::Task<> start = music.startStudioTrack(5);
    EXPECT_EQ(music.trackTitle(), "Golden Hour Drive");
    music.pause();
    TestSupport::await(std::move(start)); // the rendering is done
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(music.studioPlayer());
}

TEST_F(MusicCenterTest, DuckingLowersTheLoopToAFifth) {
    MusicCenter music;
    // Ducking is set before there is a player, so it must be remembered and applied when the loop
    // starts.
    music.setDucked(true);
    TestSupport::await(music.startStudioTrack(2));
    ASSERT_TRUE(music.studioPlayer());
    // The ducked volume is the set volume times 0.22: 0.65 * 0.22 = 0.143.
    EXPECT_FLOAT_EQ(music.studioPlayer()->volume(), 0.65f * 0.22f);

    music.setVolume(0.5f);
    // A volume set while ducked is scaled too, 0.5 * 0.22 = 0.11, and is what comes back in full
    // when ducking ends, not the earlier 0.65.
    EXPECT_FLOAT_EQ(music.studioPlayer()->volume(), 0.5f * 0.22f);

    music.setDucked(false);
    EXPECT_FLOAT_EQ(music.studioPlayer()->volume(), 0.5f);
    EXPECT_GT(MusicFixtures::ownPlaybackLoudness(800), 300);
}
