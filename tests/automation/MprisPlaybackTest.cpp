/*
 * Drives MusicCenter, MprisPlayer and the music actions over D-Bus against the test desktop's real
 * mpv, adding a FakeMprisPlayer where a test needs a second player. The fixture silences mpv,
 * fills the music folder and points the catalog search at a local server before a test makes its
 * first MusicCenter. A test then sends a request or a transport command to the centre and checks
 * two sides: the texts the centre shows, and the state read straight from the player by
 * playerState(). Commands reach a player asynchronously, so checks on their effects poll with a
 * time limit instead of reading once.
 */
#include "FakeMprisPlayer.h"
#include "MusicFixtures.h"
#include "automation/MacControl.h"
#include "automation/MusicActions.h"
#include "automation/MusicCenter.h"
#include "platform/MprisPlayer.h"
#include "support/FakeHttpServer.h"
#include "support/RecordingOpener.h"
#include "support/TestSupport.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString mpv = QStringLiteral("org.mpris.MediaPlayer2.mpv");
// Waits end as soon as their condition holds, so this limit costs time only when a test is about
// to fail.
constexpr int playerWaitMs = 10000;

// The test desktop's mpv, stopped and paused, so that what a test loads waits for its Play.
class DesktopPlayer : public testing::Test {
protected:
    // A failed ASSERT here skips the test body, while TearDown still runs. The catalog starts out
    // finding nothing; a test that needs a hit calls serveCatalog again with its own body.
    void SetUp() override {
        const QStringList services = TestSupport::await(MprisPlayer::services());
        ASSERT_TRUE(services.contains(mpv)) << "the test desktop's mpv is not on the bus";
        ASSERT_TRUE(TestSupport::await(player.stop()));
        ASSERT_TRUE(TestSupport::await(player.pause()));
        MusicFixtures::makeMusicFolder();
        MusicFixtures::serveCatalog(catalog, R"({"resultCount":0,"results":[]})");
    }

    void TearDown() override { MusicFixtures::stopDesktopPlayer(); }

    // Reads the player directly, past any MusicCenter, so it can confirm what a centre claims. A
    // read without an answer becomes a default State, which lets callers compare fields without
    // checking the optional first.
    MprisPlayer::State playerState() const {
        return TestSupport::await(player.state()).value_or(MprisPlayer::State{});
    }

    // qWaitFor runs the event loop between checks, which lets replies from the bus reach the
    // centre while the test waits. It answers false once playerWaitMs has passed without the
    // title.
    bool waitForTitle(const MusicCenter &music, const QString &title) const {
        return QTest::qWaitFor([&] { return music.trackTitle() == title; }, playerWaitMs);
    }

    MprisPlayer player{mpv};
    // GoogleTest builds a new fixture object for each test, so the searches recorded here are
    // those of the current test.
    FakeHttpServer catalog;
};

} // namespace

TEST_F(DesktopPlayer, FindsThePlayerNamedForTheApplicationElseThePlayingOne) {
    EXPECT_EQ(TestSupport::await(MprisPlayer::find("mpv"))->service(), mpv);
    // mpv is not named for Music, so this answer comes from the fallback, and it comes although
    // SetUp left mpv stopped and paused.
    EXPECT_EQ(TestSupport::await(MprisPlayer::find("Music"))->service(), mpv);
    // A service that is not on the bus gives an empty state and a failed play, not a default State
    // that could pass for an idle player.
    EXPECT_EQ(TestSupport::await(MprisPlayer("org.mpris.MediaPlayer2.absent").state()),
              std::nullopt);
    EXPECT_FALSE(TestSupport::await(MprisPlayer("org.mpris.MediaPlayer2.absent").play()));
}

TEST_F(DesktopPlayer, ALibraryRequestPlaysTheMatchingFile) {
    MusicCenter music;
    EXPECT_EQ(TestSupport::await(music.playRequestedMusic("play Blue Harbour")).text,
              "Playing Blue Harbour by Nalia Quartet from the user's music library.");
    // MPRIS gives lengths in microseconds: the 30-second tone is 30 * 1000000 = 30000000.
    EXPECT_EQ(playerState(),
              (MprisPlayer::State{"Playing", "Blue Harbour", "Nalia Quartet", 30000000, {}}));
    EXPECT_EQ(music.sourceName(), "Media player");
    EXPECT_EQ(music.trackTitle(), "Blue Harbour");
    EXPECT_EQ(music.artistName(), "Nalia Quartet");
    EXPECT_TRUE(music.isPlaying());
    // The catalog is searched even though the library has the song. The check must stop the test
    // on an empty list, because first() needs an element.
    ASSERT_FALSE(MusicFixtures::catalogSearches(catalog).isEmpty());
    EXPECT_EQ(MusicFixtures::catalogSearches(catalog).first(),
              "/search?term=Blue%20Harbour&entity=song&limit=3&country=us");

    // A centre created while the player plays shows its song.
    MusicCenter later;
    ASSERT_TRUE(waitForTitle(later, "Blue Harbour"));
    EXPECT_EQ(later.sourceName(), "Media player");
    EXPECT_TRUE(later.isPlaying());
}

TEST_F(DesktopPlayer, TransportGoesThroughThePlayerAndReadsItBack) {
    MusicCenter music;
    EXPECT_EQ(TestSupport::await(music.playRequestedMusic("road trip")).text,
              "Playing playlist Road Trip from the user's music library.");
    // Road Trip.m3u lists harbour.ogg first and lanterns.ogg second, which fixes the titles
    // expected here and after the next and previous steps.
    EXPECT_EQ(music.trackTitle(), "Blue Harbour");

    music.nextTrack();
    ASSERT_TRUE(waitForTitle(music, "Paper Lanterns"));
    EXPECT_EQ(music.artistName(), "Kite Parade");
    EXPECT_EQ(playerState().title, "Paper Lanterns");

    music.previousTrack();
    ASSERT_TRUE(waitForTitle(music, "Blue Harbour"));

    music.pause();
    // The centre shows the pause at once, while the player's own status may follow later and is
    // therefore polled.
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(QTest::qWaitFor([&] { return playerState().status == "Paused"; }, playerWaitMs));

    music.togglePlayPauseSmart();
    EXPECT_TRUE(QTest::qWaitFor([&] { return music.isPlaying(); }, playerWaitMs));
    EXPECT_EQ(playerState().status, "Playing");

    // The read of the player shows a paused song as not playing.
    TestSupport::await(player.pause());
    // The pause above went straight to the player and not through the centre, so the centre is
    // told to read again.
    TestSupport::await(music.refreshFromAppleMusic());
    // A read the play above started may still land after this one; the last read wins.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !music.isPlaying(); }, playerWaitMs));
    EXPECT_EQ(music.trackTitle(), "Blue Harbour");
}

// The sidebar reads the player each time it shows: a player with no song leaves the card as
// it was, and the read at start finds nothing to show either.
TEST_F(DesktopPlayer, AnIdleOrStoppedPlayerLeavesTheNowPlayingCardAsItWas) {
    // Compares the card with the texts it had when the centre was made, so it does not depend on
    // which texts those are. Each call makes a new centre, so no song from an earlier round can
    // linger in it.
    const auto expectNoSong = [] {
        MusicCenter centre;
        const QString title = centre.trackTitle();
        const QString source = centre.sourceName();
        TestSupport::await(centre.refreshFromAppleMusic());
        EXPECT_EQ(centre.trackTitle(), title);
        EXPECT_EQ(centre.sourceName(), source);
        EXPECT_FALSE(centre.isPlaying());
        // Runs the read itself as well, without a centre. A missing output and an empty one both
        // count as no song.
        const DesktopOutcome read = TestSupport::await(MacControl::run(MusicActions::nowPlaying()));
        EXPECT_EQ(read.output.value_or(QString()), "");
    };
    // The desktop's own player, stopped and paused, has no song.
    ASSERT_EQ(playerState().title, "");
    expectNoSong();

    // The first two rows have a live status but no title, the third has a title but is stopped;
    // none of them may count as a song.
    const struct {
        const char *status;
        QString title;
        QString artist;
    } players[] = {
        {"Paused", "", ""},
        {"Playing", "", ""},
        {"Stopped", "Old Song", "Old Band"},
    };
    for (const auto &p : players) {
        SCOPED_TRACE(p.status);
        FakeMprisPlayer music("music", p.title, p.artist);
        // Without this check a fake that failed to register would go unnoticed: mpv alone also
        // shows no song, so expectNoSong would still pass.
        ASSERT_TRUE(music.isRegistered());
        music.setStatus(p.status);
        expectNoSong();
    }
}

TEST_F(DesktopPlayer, ACatalogRequestOpensTheItemsPage) {
    const RecordingOpener opener;
    // Replaces the empty answer from SetUp, so it has to come before the request.
    MusicFixtures::serveCatalog(
        catalog, R"({"results":[{"trackName":"Starlight Avenue","artistName":"The Examples",
        "trackViewUrl":"https://music.apple.com/us/album/starlight-avenue/1?i=2"}]})");
    MusicCenter music;
    EXPECT_EQ(TestSupport::await(music.playRequestedMusic("play starlight avenue")).text,
              "'Starlight Avenue by The Examples' isn't in the user's library, so I opened its "
              "page in the music catalog in the browser (catalog songs that aren't in the library "
              "can't be started for the user).");
    EXPECT_EQ(opener.opened(),
              QStringList{"https://music.apple.com/us/album/starlight-avenue/1?i=2"});
    // Two searches are expected: the words as typed with a limit of 3, then the artist and title
    // taken from the first answer with a limit of 5.
    EXPECT_EQ(MusicFixtures::catalogSearches(catalog),
              (QStringList{"/search?term=starlight%20avenue&entity=song&limit=3&country=us",
                           "/search?term=The%20Examples%20Starlight%20Avenue&entity=song&limit=5"
                           "&country=us"}));
    EXPECT_NE(playerState().status, "Playing");
}

TEST_F(DesktopPlayer, ACatalogMissOpensACatalogSearch) {
    const RecordingOpener opener;
    MusicCenter music;
    EXPECT_EQ(TestSupport::await(music.playRequestedMusic("Nothing & Nowhere")).text,
              "Opened a music catalog search for 'Nothing & Nowhere' in the browser.");
    // The ampersand must arrive as %26; left bare it would end the term value and start another
    // parameter.
    EXPECT_EQ(opener.opened(),
              QStringList{"https://music.apple.com/search?term=Nothing%20%26%20Nowhere"});
}

TEST_F(DesktopPlayer, AYouTubeRequestOpensItsSearchPage) {
    const RecordingOpener opener;
    MusicCenter music;
    EXPECT_EQ(TestSupport::await(music.playRequestedMusic("play daft punk on youtube")).text,
              "Opened 'daft punk' in YouTube Music.");
    // The page may be opened after the answer is given, so the test waits for it before comparing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opener.opened().isEmpty(); }, playerWaitMs));
    EXPECT_EQ(opener.opened(), QStringList{"https://music.youtube.com/search?q=daft%20punk"});
    EXPECT_EQ(music.sourceName(), "YouTube Music");
    // The search keeps the words as typed, while the card shows them capitalised. Nothing counts
    // as playing, since the music is left to the browser page.
    EXPECT_EQ(music.trackTitle(), "Daft Punk");
    EXPECT_EQ(music.artistName(), "YouTube Music Stream");
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(DesktopPlayer, SpotifyIsShownWhenAloneAndTakesNextAndPreviousWhenItRuns) {
    FakeMprisPlayer spotify("spotify", "Song S", "Band S");
    ASSERT_TRUE(spotify.isRegistered());
    // The name is matched without regard to case: "Spotify" finds the service ending in "spotify",
    // with mpv on the bus as well.
    EXPECT_EQ(TestSupport::await(MprisPlayer::find("Spotify"))->service(),
              "org.mpris.MediaPlayer2.spotify");

    MusicCenter alone;
    ASSERT_TRUE(waitForTitle(alone, "Song S"));
    EXPECT_EQ(alone.sourceName(), "Spotify");
    EXPECT_EQ(alone.artistName(), "Band S");

    // With the desktop's player playing too, it wins the now-playing read, while next and
    // previous still go to Spotify.
    MusicCenter music;
    TestSupport::await(music.playRequestedMusic("blue harbour"));
    MusicCenter later;
    ASSERT_TRUE(waitForTitle(later, "Blue Harbour"));
    EXPECT_EQ(later.sourceName(), "Media player");
    later.nextTrack();
    later.previousTrack();
    // The calls arrive over the bus, so both are awaited first. Comparing the whole list then also
    // proves their order and that nothing else was called.
    EXPECT_TRUE(QTest::qWaitFor([&] { return spotify.calls().size() >= 2; }, playerWaitMs));
    EXPECT_EQ(spotify.calls(), (QStringList{"Next", "Previous"}));
    EXPECT_EQ(playerState().title, "Blue Harbour");

    // Pausing pauses every player.
    later.pause();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return spotify.playbackStatus() == "Paused"; }, playerWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return playerState().status == "Paused"; }, playerWaitMs));
}
