#include "automation/AppleMusicPlayback.h"
#include "CatalogServer.h"
#include "MusicFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using AppleMusicPlayback::CatalogHit;

TEST(AppleMusicPlayback, CatalogPageIsTheItemsHttpsPageOrASearch) {
    struct Case {
        std::optional<QString> link;
        const char *expected;
    };
    const QList<Case> cases = {
        {"https://music.apple.com/us/album/x/1?i=2", "https://music.apple.com/us/album/x/1?i=2"},
        {std::nullopt, "https://music.apple.com/search?term=Ann%20%26%20Bo%20%2B%20%23"},
        {"http://music.apple.com/us/album/x",
         "https://music.apple.com/search?term=Ann%20%26%20Bo%20%2B%20%23"},
        {"javascript:alert(1)", "https://music.apple.com/search?term=Ann%20%26%20Bo%20%2B%20%23"},
        {"file:///etc/passwd", "https://music.apple.com/search?term=Ann%20%26%20Bo%20%2B%20%23"},
        {"not a url at all", "https://music.apple.com/search?term=Ann%20%26%20Bo%20%2B%20%23"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(
            AppleMusicPlayback::catalogPage(c.link, "Ann & Bo + #").toString(QUrl::FullyEncoded),
            QString::fromUtf8(c.expected))
            << c.link.value_or("none").toStdString();
    }
}

TEST(AppleMusicPlayback, CatalogLookupReadsTheFirstResult) {
    struct Case {
        QByteArray body;
        std::optional<CatalogHit> hit;
    };
    const QList<Case> cases = {
        {R"({"results":[{"trackName":"Song","artistName":"Ann","trackViewUrl":"https://a/1"},
                         {"trackName":"Other"}]})",
         CatalogHit{"Song", "Ann", "https://a/1"}},
        {R"({"results":[{"collectionName":"Album","collectionViewUrl":"https://a/2"}]})",
         CatalogHit{"Album", "", "https://a/2"}},
        // A present name of another type does not fall through to the next key.
        {R"({"results":[{"trackName":7,"collectionName":"Album","artistLinkUrl":"https://a/3"}]})",
         CatalogHit{"my term", "", "https://a/3"}},
        {R"({"results":[{"trackName":"Song","trackViewUrl":null,"collectionViewUrl":"https://x"}]})",
         CatalogHit{"Song", "", std::nullopt}},
        {R"({"results":[]})", std::nullopt},
        {R"({"results":{}})", std::nullopt},
        {R"([1,2])", std::nullopt},
        {"not json", std::nullopt},
    };
    CatalogServer server({});
    server.redirectCatalog();
    for (const Case &c : cases) {
        server.setBody(c.body);
        const auto hit = TestSupport::await(AppleMusicPlayback::catalogLookup("my term", "song"));
        EXPECT_EQ(hit, c.hit) << c.body.toStdString();
    }
    ASSERT_EQ(server.targets().size(), cases.size());
    EXPECT_EQ(server.targets().first(), "/search?term=my%20term&entity=song&limit=3&country=us");
}

TEST(AppleMusicPlayback, AnUnreachableCatalogIsNoHit) {
    qputenv("NALIA_ITUNES_URL", "http://127.0.0.1:9");
    EXPECT_EQ(TestSupport::await(AppleMusicPlayback::catalogLookup("x", "song")), std::nullopt);
}
