/*
 * Checks how MusicLibrary reads a folder and matches names against it, using the files made by
 * MusicFixtures. Tracks are looked up by name, artist and kind, playlists by part of their name.
 */
#include "automation/MusicLibrary.h"
#include "MusicFixtures.h"

#include <gtest/gtest.h>

TEST(MusicLibrary, FindsTracksByTagsOrFileNamesAndPlaylistsByName) {
    const MusicLibrary library(MusicFixtures::makeMusicFolder());
    ASSERT_EQ(library.tracks().size(), 4);
    ASSERT_EQ(library.playlists().size(), 1);

    struct Case {
        const char *name;
        const char *artist;
        const char *kind;
        const char *title; // expected, empty for no match
    };
    // Matching takes part of a name in any case. No album tag is written, so "evening" matches
    // through the folder "Evening Album", and only for the kind album. Both files in that folder
    // fit "kite parade" as artist, and Quiet Streets is the one expected. The artist argument has
    // no effect when the kind is artist.
    const QList<Case> cases = {
        {"blue harb", "", "song", "Blue Harbour"},
        {"BLUE", "quartet", "any", "Blue Harbour"},
        {"blue", "nobody", "song", ""},
        {"lanterns", "", "song", "Paper Lanterns"},
        {"quiet", "kite", "song", "Quiet Streets"},
        {"kite parade", "", "artist", "Quiet Streets"},
        {"kite parade", "ignored for artists", "artist", "Quiet Streets"},
        {"evening", "", "album", "Quiet Streets"},
        {"evening", "", "any", ""},
        {"streets", "kite", "album", ""},
        {R"("Quoted" \ Title)", "", "song", R"(Odd "Quoted" \ Title)"},
        {"road trip", "", "song", ""},
    };
    for (const Case &c : cases) {
        const auto track = library.findTrack(c.name, c.artist, c.kind);
        // No match becomes an empty string, which equals the empty title in the table.
        EXPECT_EQ(track ? track->title : QString(), QString::fromUtf8(c.title)) << c.name;
    }
    const auto harbour = library.findTrack("harbour", "", "song");
    ASSERT_TRUE(harbour);
    EXPECT_EQ(harbour->artist, "Nalia Quartet");

    const auto playlist = library.findPlaylist("TRIP");
    ASSERT_TRUE(playlist);
    EXPECT_EQ(playlist->name, "Road Trip");
    EXPECT_FALSE(library.findPlaylist("jazz"));
}

TEST(MusicLibrary, AMissingFolderIsAnEmptyLibrary) {
    const MusicLibrary library("/nonexistent/music");
    EXPECT_TRUE(library.tracks().isEmpty());
    EXPECT_FALSE(library.findTrack("a", "", "song"));
}
