/*
 * Checks how a music request finds its catalogue page, reads a search reply and reacts when the
 * music application refuses or fails. Catalogue searches go to a local HTTP server, player actions
 * go to a scripted host installed through MacControl::useHost, and page openings land in a
 * recording opener. The later tests combine all three, so a whole playMusic run can be followed
 * without a real player.
 */
#include "automation/AppleMusicPlayback.h"
#include "MusicFixtures.h"
#include "automation/DesktopHost.h"
#include "automation/MacControl.h"
#include "automation/MusicActions.h"
#include "support/FakeHttpServer.h"
#include "support/RecordingOpener.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using AppleMusicPlayback::CatalogHit;

// Only an https link is used as it stands; a missing link or one with another scheme is replaced
// by a search for the term. In that term "&", "+" and "#" must be escaped, since unescaped they
// would end the parameter, read as a space and start a fragment.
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
        // Compared fully encoded because the default string form of a QUrl shows %20 as a plain
        // space.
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
    // Only the first result counts, so "Other" is ignored. The keys are tried in order and the
    // first one present decides: a trackName of 7 gives the search term as the name, and a null
    // trackViewUrl gives no link although collectionViewUrl is there. A missing artist becomes an
    // empty string, and a body without a usable results array is no hit.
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
    FakeHttpServer server;
    for (const Case &c : cases) {
        MusicFixtures::serveCatalog(server, c.body);
        const auto hit = TestSupport::await(AppleMusicPlayback::catalogLookup("my term", "song"));
        EXPECT_EQ(hit, c.hit) << c.body.toStdString();
    }
    const QStringList searches = MusicFixtures::catalogSearches(server);
    // One request per row, even though the term never changes, shows that each lookup asks the
    // server again and reads the current body.
    ASSERT_EQ(searches.size(), cases.size());
    EXPECT_EQ(searches.first(), "/search?term=my%20term&entity=song&limit=3&country=us");
}

// Nothing is expected to listen on this loopback port, so the request fails, and the failure has
// to arrive as an empty result.
TEST(AppleMusicPlayback, AnUnreachableCatalogIsNoHit) {
    qputenv("NALIA_ITUNES_URL", "http://127.0.0.1:9");
    EXPECT_EQ(TestSupport::await(AppleMusicPlayback::catalogLookup("x", "song")), std::nullopt);
}

namespace {

// A host that answers each music action as told, standing in for a Mac whose Music refuses
// control or reports script errors.
class ScriptedHost : public DesktopHost {
public:
    explicit ScriptedHost(QHash<QString, DesktopOutcome> answers)
        : m_answers(std::move(answers)) {}

    QCoro::Task<DesktopOutcome> perform(DesktopAction action, ActionAddressing) override {
        // Recorded before answering, so refused verbs show up in the list too.
        m_verbs.append(action.verb);
        // A verb without a scripted answer succeeds with an empty outcome, so a test names only
        // the verbs it cares about.
        co_return m_answers.value(action.verb, DesktopOutcome::success());
    }
    QUrl automationSettingsUrl() const override { return {}; }
    const QStringList &verbs() const { return m_verbs; }

private:
    QHash<QString, DesktopOutcome> m_answers;
    // In the order they were asked for, repeats included.
    QStringList m_verbs;
};

} // namespace

// When the library search is refused with -1743, a probe follows, and its refusal settles that
// permission is missing. The run stops there: the result names the denied application and no
// catalogue page is opened.
TEST(AppleMusicPlayback, ARefusedMusicIsReportedAndNothingIsOpened) {
    FakeHttpServer catalog;
    MusicFixtures::serveCatalog(catalog, R"({"results":[]})");
    // Has to exist before playMusic runs, so that a page opened by mistake is recorded.
    const RecordingOpener opener;
    const auto refused = DesktopOutcome::error(-1743, "Not authorized to send Apple events");
    // Shared ownership lets the test read the verbs after MacControl has used the host.
    auto host = std::make_shared<ScriptedHost>(QHash<QString, DesktopOutcome>{
        {MusicActions::searchLibraryVerb, refused}, {MusicActions::probeVerb, refused}});
    MacControl::useHost(host);

    const MacActionResult result =
        TestSupport::await(AppleMusicPlayback::playMusic("Blue", "", "any", nullptr));
    EXPECT_EQ(result, (MacActionResult{"macOS blocked Nalia from controlling Music. The user must "
                                       "allow it in System Settings ▸ Privacy & Security ▸ "
                                       "Automation ▸ Nalia ▸ Music.",
                                       false, QString("Music")}));
    EXPECT_EQ(host->verbs(),
              (QStringList{MusicActions::searchLibraryVerb, MusicActions::probeVerb}));
    EXPECT_TRUE(opener.opened().isEmpty());
}

// Error codes other than the permission one do not end the run. The catalogue has no hit, so a
// search page is opened, and the success message takes its title from what the player then
// reports.
TEST(AppleMusicPlayback, ScriptErrorsFallBackToTheCatalog) {
    FakeHttpServer catalog;
    MusicFixtures::serveCatalog(catalog, R"({"results":[]})");
    const RecordingOpener opener;
    for (const int error : {-1728, -2700}) {
        auto host = std::make_shared<ScriptedHost>(QHash<QString, DesktopOutcome>{
            {MusicActions::searchLibraryVerb, DesktopOutcome::error(error, "Can't get it.")},
            {MusicActions::playerReadVerb, DesktopOutcome::success("Bluebird Song by Ann")}});
        // A fresh host for each code starts with an empty verb list, so the later check cannot
        // pass on the previous round's verbs.
        MacControl::useHost(host);
        const MacActionResult result =
            TestSupport::await(AppleMusicPlayback::playMusic("bluebird", "Ann", "song", nullptr));
        EXPECT_EQ(result, (MacActionResult{"Playing Bluebird Song by Ann from the media player.",
                                           true, std::nullopt}))
            << error;
        EXPECT_TRUE(host->verbs().contains(MusicActions::playerReadVerb));
    }
    // One page per error code, with the artist placed before the title in the search term.
    EXPECT_EQ(opener.opened(),
              QStringList(2, "https://music.apple.com/search?term=Ann%20bluebird"));
}
