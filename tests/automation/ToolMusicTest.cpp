/*
 * Runs the music tools against the mpv player on the test desktop, reached over MPRIS, instead of
 * against a script host. Each test sends a tool name and JSON arguments through
 * MacControl::execute, then checks the returned result and, depending on the test, the state of
 * the MusicCenter, the newest task entry or the player's own volume. The tests address the player
 * by one bus name, so the fixture stops it before it builds the MusicCenter.
 */
#include "ActionResultPrinter.h"
#include "MusicFixtures.h"
#include "automation/MacControlTools.h"
#include "automation/MacTaskCenter.h"
#include "automation/MusicCenter.h"
#include "platform/ClipPlayer.h"
#include "platform/MprisPlayer.h"
#include "support/FakeHttpServer.h"
#include "support/TestSupport.h"

#include <QJsonDocument>
#include <QTest>
#include <gtest/gtest.h>

using TestSupport::await;

namespace {

const MprisPlayer mpv(QStringLiteral("org.mpris.MediaPlayer2.mpv"));

// The music tools on the test desktop's mpv, with a library of tagged tone files.
class MusicTools : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(await(mpv.stop()));
        // Made once the player is stopped, so that it does not pick up an earlier test's song.
        music = std::make_unique<MusicCenter>();
        MusicFixtures::makeMusicFolder();
        MusicFixtures::serveCatalog(catalog, R"({"resultCount":0,"results":[]})");
    }

    void TearDown() override { MusicFixtures::stopDesktopPlayer(); }

    // Malformed JSON parses to an empty object, so a typo in the arguments would look like a call
    // without any.
    MacActionResult run(const char *tool, const QByteArray &arguments) {
        return await(MacControl::execute(QString::fromUtf8(tool),
                                         QJsonDocument::fromJson(arguments).object(), music.get(),
                                         &tasks));
    }

    // Members are destroyed in reverse order, so the catalogue server outlives the MusicCenter.
    FakeHttpServer catalog;
    std::unique_ptr<MusicCenter> music;
    MacTaskCenter tasks;
};

} // namespace

TEST_F(MusicTools, PlayControlAndReadThePlayer) {
    EXPECT_EQ(run("music_now_playing", "{}"),
              (MacActionResult{"The media player is stopped.", true, {}}));
    EXPECT_EQ(
        run("music_play", R"({"query": "Blue Harbour", "kind": "SONG"})"),
        (MacActionResult{
            "Playing Blue Harbour by Nalia Quartet from the user's music library.", true, {}}));
    EXPECT_EQ(run("music_now_playing", "{}").text,
              QString("playing: Blue Harbour by Nalia Quartet ()"));
    EXPECT_EQ(music->trackTitle(), QString("Blue Harbour"));

    struct Step {
        const char *action;
        const char *text;
        bool centrePlaying;
    };
    // Each step starts from the state the one before it left, so the order matters: PAUSE halts
    // the playing song, resume starts it, and the empty action toggles it back to paused.
    for (const Step step : {Step{"PAUSE", "paused — Blue Harbour by Nalia Quartet", false},
                            Step{"resume", "playing — Blue Harbour by Nalia Quartet", true},
                            Step{"", "paused — Blue Harbour by Nalia Quartet", false},
                            Step{"toggle", "playing — Blue Harbour by Nalia Quartet", true}}) {
        const MacActionResult result =
            run("music_control", QByteArray(R"({"action": ")") + step.action + "\"}");
        EXPECT_EQ(result, (MacActionResult{step.text, true, {}})) << step.action;
        EXPECT_EQ(music->isPlaying(), step.centrePlaying) << step.action;
        EXPECT_EQ(tasks.recentTasks().first().title, QString("Music Control"));
    }
}

TEST_F(MusicTools, VolumeIsThePlayersOwn) {
    struct Case {
        QByteArray arguments;
        const char *text;
    };
    // Levels are limited to 0 to 100 and fractions are cut off, not rounded, so 33.9 gives 33.
    // That case has to stay last, because the check below reads the volume it leaves.
    for (const Case &c :
         {Case{R"({"level": "75"})", "Music volume 75"},
          Case{R"({"level": 140})", "Music volume 100"}, Case{R"({"level": -7})", "Music volume 0"},
          Case{R"({"level": 33.9})", "Music volume 33"}}) {
        EXPECT_EQ(run("music_set_volume", c.arguments), (MacActionResult{c.text, true, {}}))
            << c.arguments.toStdString();
        EXPECT_EQ(tasks.recentTasks().first().detail, QString(c.text));
    }
    const auto volume = await(mpv.volume());
    ASSERT_TRUE(volume);
    EXPECT_NEAR(*volume, 0.33, 0.001);
    // SetUp stops the player but does not reset its volume, so the test puts it back to full.
    await(mpv.setVolume(1.0));
}

TEST_F(MusicTools, ControlStopsTheStudioLoopFirst) {
    await(music->startStudioTrack(0));
    // The loop must really be playing, or the last check would pass without proving anything.
    ASSERT_TRUE(music->studioPlayer() && music->studioPlayer()->isPlaying());
    const MacActionResult result = run("music_control", R"({"action": "next"})");
    EXPECT_TRUE(result.ok) << result.text.toStdString();
    EXPECT_FALSE(music->studioPlayer()->isPlaying());
}
