/*
 * Checks how the wake phrases of the selected character become keyphrases for the recogniser, one
 * for each spelling its dictionary holds. The character tests store a preference first, then add
 * the name words to the decoder, and only then ask for spellings, because both the names and the
 * dictionary must be settled by that point. They share one loaded decoder, so words added by one
 * case are still there for the next.
 */
#include "voice/WakeKeyphrases.h"
#include "characters/CharacterTesting.h"
#include "characters/WakeWord.h"
#include "voice/PocketSphinxDecoder.h"

#include <gtest/gtest.h>

namespace {

using WakeKeyphrases::Keyphrase;

// The words of every name answered to, as the recogniser adds them before each request.
QStringList nameWords() {
    QStringList words;
    for (const QString &name : WakeWord::names())
        words += name.split(u' ', Qt::SkipEmptyParts);
    return words;
}

class WakeKeyphrasesTest : public testing::Test {
protected:
    // Loaded on first use and kept for the whole run. A failed load is reported without stopping
    // the test, and the next call tries again.
    static PocketSphinxDecoder &decoder() {
        static PocketSphinxDecoder loaded;
        if (!loaded.isLoaded()) {
            EXPECT_EQ(loaded.load({PocketSphinxDecoder::installedModelFolder(), {}}, {}), "");
        }
        return loaded;
    }
    // Clearing on both sides keeps a stored id or custom name from reaching another test.
    void SetUp() override { forgetStoredCharacter(); }
    void TearDown() override { forgetStoredCharacter(); }
};

} // namespace

TEST_F(WakeKeyphrasesTest, EveryCharactersPhrasesAreSpottedUnderEverySpellingOfItsName) {
    struct Case {
        QString id;
        QStringList firstSpellings; // of the character's own name
    };
    const QList<Case> cases = {
        {"nalia", {"nalia", "nalia(2)"}},
        {"bella", {"bella"}},
        {"c2", {"leo"}},
        {"c3", {"zane"}},
        {"c4", {"max"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        prefs().setString(idKey, c.id);
        decoder().addWords(nameWords());
        const QString name = WakeWord::name().toLower();
        // Only the leading spellings are compared, so the dictionary may hold further ones after
        // those listed.
        EXPECT_EQ(decoder().spellings(name).mid(0, c.firstSpellings.size()), c.firstSpellings);
        EXPECT_EQ(decoder().spellings("nalia").size(), 2) << "both ways people say it";

        const QList<Keyphrase> keyphrases = WakeKeyphrases::forPhrases(
            WakeWord::phrases(), [](const QString &word) { return decoder().spellings(word); });
        for (const QString &phrase : WakeWord::phrases()) {
            // A space marks a greeted phrase: "hey nalia" takes greetedThreshold, "nalia" alone
            // takes bareNameThreshold.
            const double threshold = phrase.contains(u' ') ? WakeKeyphrases::greetedThreshold
                                                           : WakeKeyphrases::bareNameThreshold;
            EXPECT_TRUE(keyphrases.contains(Keyphrase{phrase, threshold})) << phrase.toStdString();
        }
        // Expected in every case, whichever character is selected, so "nalia" stays a wake name
        // beside the character's own.
        EXPECT_TRUE(
            keyphrases.contains(Keyphrase{"hey nalia(2)", WakeKeyphrases::greetedThreshold}));
        EXPECT_TRUE(decoder().spotWakePhrases(WakeWord::phrases()));
    }
}

TEST_F(WakeKeyphrasesTest, ANameTheDictionaryCannotSpellIsLeftOutAndTheRestStillSpotted) {
    prefs().setString(idKey, "c2");
    prefs().setDictionary(namesKey, {{"c2", "Ωμέγα"}});
    ASSERT_EQ(WakeWord::name(), "Ωμέγα");
    decoder().addWords(nameWords());
    const QList<Keyphrase> keyphrases = WakeKeyphrases::forPhrases(
        WakeWord::phrases(), [](const QString &word) { return decoder().spellings(word); });
    // Phrases with the unspellable name must yield no keyphrase, which leaves only those built on
    // "nalia".
    for (const Keyphrase &keyphrase : keyphrases)
        EXPECT_TRUE(keyphrase.words.contains("nalia")) << keyphrase.words.toStdString();
    EXPECT_TRUE(decoder().spotWakePhrases(WakeWord::phrases()));
    // With no spellable phrase left there is nothing to spot, and the call reports failure.
    EXPECT_FALSE(decoder().spotWakePhrases({"ωμέγα"}));
}

TEST(WakeKeyphrases, TheFileHasOnePhraseAndItsThresholdALine) {
    // The last line ends in a newline too.
    EXPECT_EQ(WakeKeyphrases::fileText({{"hey nalia", 1e-40}, {"nalia(2)", 1e-20}}),
              "hey nalia /1e-40/\nnalia(2) /1e-20/\n");
}
