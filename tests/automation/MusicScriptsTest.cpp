/*
 * Pins down the AppleScript text that each music action turns into, comparing strings without
 * running any script. The first test checks that AppleScriptHost gives the same text as
 * MusicScripts for each action, with or without a surrounding tell block. The others spell out the
 * scripts themselves, so a change in wording or line order shows up here. The last one covers the
 * escaping of user text.
 */
#include "automation/applescript/MusicScripts.h"
#include "automation/MusicActions.h"
#include "automation/applescript/AppleScriptHost.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(MusicScripts, TheMacHostRendersEveryMusicAction) {
    const AppleScriptHost host;
    // Actions addressed with Tell give just a body, which the host wraps in a block for Music.
    // Those addressed as Plain name their applications themselves and are left as they are.
    const auto tell = [](const QString &body) -> QString {
        return "tell application \"Music\"\n" + body + "\nend tell";
    };
    struct Case {
        DesktopAction action;
        ActionAddressing addressing;
        QString script;
    };
    const QList<Case> cases = {
        {MusicActions::pauseAll(), ActionAddressing::Plain, MusicScripts::pauseExternal()},
        {MusicActions::skip(true), ActionAddressing::Plain, MusicScripts::skipExternal(true)},
        {MusicActions::nowPlaying(), ActionAddressing::Plain, MusicScripts::nowPlaying()},
        {MusicActions::state(), ActionAddressing::Tell, tell(MusicScripts::musicStateBody())},
        {MusicActions::playPause(), ActionAddressing::Tell, tell("playpause")},
        {MusicActions::playerRead(), ActionAddressing::Tell, tell(MusicScripts::playerReadBody())},
        {MusicActions::probe(), ActionAddressing::Tell, tell("return \"\"")},
        {MusicActions::searchLibrary("Blue \"X\"", "Ann", "album"), ActionAddressing::Plain,
         MusicScripts::librarySearch("Blue \"X\"", "Ann", "album")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(host.scriptFor(c.action, c.addressing), c.script) << c.action.verb.toStdString();
    // A verb without a script gives no value, which callers can tell apart from an empty script.
    EXPECT_EQ(MusicScripts::render(DesktopAction{"Music", "music.unknown", {}}), std::nullopt);
}

TEST(MusicScripts, TransportScriptsReadAsWritten) {
    // Two separate conditions, so both applications are paused when both run.
    EXPECT_EQ(MusicScripts::pauseExternal(),
              "if application \"Music\" is running then tell application \"Music\" to pause\n"
              "if application \"Spotify\" is running then tell application \"Spotify\" to pause");
    // Here the conditions are chained with Spotify first, so just one application skips, and Music
    // does so only when Spotify is not running.
    EXPECT_EQ(MusicScripts::skipExternal(false),
              "if application \"Spotify\" is running then\n"
              "    tell application \"Spotify\" to previous track\n"
              "else if application \"Music\" is running then\n"
              "    tell application \"Music\" to previous track\n"
              "end if");
    // The stopped check comes first, so a stopped player answers an empty string before any track
    // is asked for. Otherwise the fields are joined with "|||", as in "playing|||Blue
    // Harbour|||Nalia Quartet".
    EXPECT_EQ(MusicScripts::musicStateBody(),
              "if player state is stopped then return \"\"\n"
              "return (player state as text) & \"|||\" & (name of current track) & \"|||\" & "
              "(artist of current track)");
    EXPECT_EQ(MusicScripts::playerReadBody(),
              "if player state is playing then return (name of current track) & \" by \" & "
              "(artist of current track)\nreturn \"\"");
}

TEST(MusicScripts, NowPlayingAsksMusicFirst) {
    const QStringList lines = MusicScripts::nowPlaying().split('\n');
    // Indexing past the end would be invalid, so the count must hold first. The 15 lines are two
    // blocks of seven, Music at 0 to 6 and Spotify at 7 to 13, and the final return.
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[0], "if application \"Music\" is running then");
    EXPECT_EQ(lines[1], "    tell application \"Music\"");
    // The return stands inside this check, so a Music that runs without playing falls through to
    // the Spotify block.
    EXPECT_EQ(lines[2], "        if player state is playing then");
    EXPECT_EQ(lines[3], "            return \"Music|||\" & (name of current track) & \"|||\" & "
                        "(artist of current track)");
    EXPECT_EQ(lines[4], "        end if");
    EXPECT_EQ(lines[5], "    end tell");
    EXPECT_EQ(lines[7], "if application \"Spotify\" is running then");
    EXPECT_EQ(lines[10], "            return \"Spotify|||\" & (name of current track) & \"|||\" & "
                         "(artist of current track)");
    EXPECT_EQ(lines[14], "return \"\"");
}

TEST(MusicScripts, LibrarySearchHoldsTheLinesOfItsKind) {
    struct Case {
        const char *kind;
        const char *artist;
        QString script;
    };
    // The try block swallows the error raised when no playlist matches, so the script goes on to
    // the lines after it.
    const QString playlistLines = "try\n"
                                  "set pl to (first user playlist whose name contains \"Blue\")\n"
                                  "play pl\n"
                                  "return \"playlist \" & (name of pl)\n"
                                  "end try\n";
    // The count is checked before item 1 is used, so an empty result runs on to the NOTFOUND line.
    const auto trackLines = [](const QString &filter) -> QString {
        return "set found to (every track of library playlist 1 whose " + filter + ")\n" +
               "if (count of found) > 0 then\n"
               "play item 1 of found\n"
               "return (name of item 1 of found) & \" by \" & (artist of item 1 of found)\n"
               "end if\n";
    };
    const QString head = "tell application \"Music\"\n";
    const QString tail = "return \"NOTFOUND\"\nend tell";
    // The kinds "any" and the empty one try playlists first and then track names, while "song"
    // skips the playlists. For "artist" the query itself is matched against the artist, so "Ann"
    // does not appear in the script. An unknown kind such as "karaoke" is treated as a song name.
    const QList<Case> cases = {
        {"playlist", "", head + playlistLines + tail},
        {"any", "", head + playlistLines + trackLines("name contains \"Blue\"") + tail},
        {"", "Ann",
         head + playlistLines + trackLines("name contains \"Blue\" and artist contains \"Ann\"") +
             tail},
        {"song", "Ann",
         head + trackLines("name contains \"Blue\" and artist contains \"Ann\"") + tail},
        {"album", "", head + trackLines("album contains \"Blue\"") + tail},
        {"artist", "Ann", head + trackLines("artist contains \"Blue\"") + tail},
        {"karaoke", "", head + trackLines("name contains \"Blue\"") + tail},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MusicScripts::librarySearch("Blue", c.artist, c.kind), c.script) << c.kind;
}

TEST(MusicScripts, AQuotedQueryCannotEndTheString) {
    const QString script =
        MusicScripts::librarySearch(R"(x" & (do shell script "id") & ")", R"(a\)", "song");
    EXPECT_TRUE(script.contains(
        R"(whose name contains "x\" & (do shell script \"id\") & \"" and artist contains "a\\")"))
        << script.toStdString();
}
