/*
 * Tests how MusicRequest::parse sorts a phrase into the studio, the library or YouTube, and what
 * text or genre it keeps. It is a table of phrases run through one parameterised test, followed by
 * checks of URL encoding and capitalisation.
 */
#include "automation/MusicRequest.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using Route = MusicRequest::Route;

struct Case {
    const char *query;
    Route route;
    int studioIndex;
    const char *genre; // studio: the genre named; others: the request or search text
};

class MusicRequestRouting : public testing::TestWithParam<Case> {};

} // namespace

TEST_P(MusicRequestRouting, SendsTheRequestWhereItBelongs) {
    const Case &c = GetParam();
    const MusicRequest request = MusicRequest::parse(QString::fromUtf8(c.query));
    EXPECT_EQ(request.route, c.route) << c.query;
    // studioIndex and genre are compared for studio requests only; for the other routes the same
    // column holds the expected text.
    if (c.route == Route::Studio) {
        EXPECT_EQ(request.studioIndex, c.studioIndex) << c.query;
        EXPECT_EQ(request.genre, QString::fromUtf8(c.genre)) << c.query;
    } else {
        EXPECT_EQ(request.text, QString::fromUtf8(c.genre)) << c.query;
    }
}

// Genre words match inside longer words, as "rain" does in "rainbow", and they win over a YouTube
// ending. "party rain" fits two genres and goes to Synthwave. One letter falls back to the studio,
// while two are a library search. "play" is removed only at the very start: with blanks before it,
// it stays in the text.
INSTANTIATE_TEST_SUITE_P(
    Phrases, MusicRequestRouting,
    testing::Values(
        Case{"", Route::Studio, 0, "Chill Lo-Fi"}, Case{"play", Route::Studio, 0, ""},
        Case{"x", Route::Studio, 0, ""}, Case{"song", Route::Studio, 0, ""},
        Case{"play some music on Apple Music", Route::Studio, 0, "Chill Lo-Fi"},
        Case{"Play Study Music", Route::Studio, 0, "Chill Lo-Fi"},
        Case{"something with lo-fi vibes", Route::Studio, 0, "Chill Lo-Fi"},
        Case{"lofi on youtube", Route::Studio, 0, "Chill Lo-Fi"},
        Case{"jazz on apple music", Route::Studio, 2, "Cafe Jazz"},
        Case{"play neon nights", Route::Studio, 1, "Synthwave"},
        Case{"Purple Rain", Route::Studio, 2, "Cafe Jazz"},
        Case{"rainbow", Route::Studio, 2, "Cafe Jazz"},
        Case{"calmly", Route::Studio, 3, "Deep Focus Ambient"},
        Case{"party rain", Route::Studio, 1, "Synthwave"},
        Case{"play bohemian rhapsody on youtube music", Route::YouTube, 0, "bohemian rhapsody"},
        Case{"on youtube", Route::YouTube, 0, "chill music"},
        Case{"play Bohemian Rhapsody in the Music app", Route::Library, 0, "Bohemian Rhapsody"},
        Case{"play  Yesterday  ", Route::Library, 0, "Yesterday"},
        Case{"  play Yesterday", Route::Library, 0, "play Yesterday"},
        Case{"ab", Route::Library, 0, "ab"}));

TEST(MusicRequest, YouTubeSearchTextTravelsAsOneEncodedQueryValue) {
    const MusicRequest request = MusicRequest::parse("rock & roll #1 + more on youtube");
    ASSERT_EQ(request.route, Route::YouTube);
    EXPECT_EQ(request.text, "rock & roll #1 + more");
    // The characters &, # and + must become %26, %23 and %2B. Left bare, & would start a new
    // parameter, # would begin the fragment, and + could be read as a space.
    EXPECT_EQ(request.page.toString(QUrl::FullyEncoded),
              "https://music.youtube.com/search?q=rock%20%26%20roll%20%231%20%2B%20more");
    EXPECT_EQ(request.page.scheme(), "https");
}

TEST(MusicRequest, CapitalisesEachWord) {
    EXPECT_EQ(MusicRequest::capitalizedWords("chill music"), "Chill Music");
    // A hyphen starts a new word as a space does, and the other letters are lowered: "LOUD"
    // becomes "Loud".
    EXPECT_EQ(MusicRequest::capitalizedWords("LOUD rock-n-roll"), "Loud Rock-N-Roll");
    EXPECT_EQ(MusicRequest::capitalizedWords(""), "");
}
