/*
 * Stores a character id and a dictionary of custom names, then checks the name, wake names,
 * phrases and greeting that WakeWord derives from them. The fixture tests start from a cleared
 * choice and write the preferences before they ask. WakeWord has to follow the preferences as they
 * stand at each call, so a test may change them midway without any reset. The last two tests need
 * no stored character: they check where a phrase is found in a text, by code unit positions and at
 * word boundaries.
 */
#include "characters/WakeWord.h"
#include "CharacterTesting.h"
#include "core/TextRules.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class WakeWordTest : public testing::Test {
protected:
    // The default-character test writes no preferences of its own, so an id or name left over from
    // an earlier test would change its result.
    void SetUp() override { forgetStoredCharacter(); }
};

} // namespace

TEST_F(WakeWordTest, DefaultCharacterAnswersToNaliaOnly) {
    // The name keeps its capital for display, while the wake names and phrases are in lower case.
    EXPECT_EQ(WakeWord::name(), "Nalia");
    EXPECT_EQ(WakeWord::names(), QStringList{"nalia"});
    // Longest phrases come first: 11 characters for "hello nalia", then 10, 9, three of 8, and 5
    // for the bare name. Equal lengths keep the order hi, ok, yo.
    EXPECT_EQ(WakeWord::phrases(), QStringList({"hello nalia", "okay nalia", "hey nalia",
                                                "hi nalia", "ok nalia", "yo nalia", "nalia"}));
    EXPECT_EQ(WakeWord::greetingNow(), "Hiii, babe! It's Nalia! Say \"Hey Nalia\" and I'll "
                                       "queue up your faves, jot down notes, open apps, or just "
                                       "spill the tea with you!");
}

TEST_F(WakeWordTest, NamesAndPhrasesPerCharacter) {
    struct Case {
        QString id;
        QHash<QString, QString> names;
        QString name;
        QStringList wakeNames;
        QStringList phrases;
    };
    // Phrases of equal length stay grouped by name, the character's own name first: "maximilian"
    // and "okay nalia" both have 10 characters. A blank custom name falls back to the built-in
    // one, an unknown id to the default character, and "NaLiA" adds no second "nalia". An empty
    // phrase list here means that only the number of phrases is checked.
    const QList<Case> cases = {
        {"bella",
         {},
         "Bella",
         {"bella", "nalia"},
         {"hello bella", "hello nalia", "okay bella", "okay nalia", "hey bella", "hey nalia",
          "hi bella", "ok bella", "yo bella", "hi nalia", "ok nalia", "yo nalia", "bella",
          "nalia"}},
        {"c4",
         {{"c4", "Maximilian"}},
         "Maximilian",
         {"maximilian", "nalia"},
         {"hello maximilian", "okay maximilian", "hey maximilian", "hi maximilian", "ok maximilian",
          "yo maximilian", "hello nalia", "maximilian", "okay nalia", "hey nalia", "hi nalia",
          "ok nalia", "yo nalia", "nalia"}},
        {"c2", {{"c2", " \t "}}, "Leo", {"leo", "nalia"}, {}},
        {"nalia", {{"nalia", "NaLiA"}}, "NaLiA", {"nalia"}, {}},
        // The custom name is looked up under the id as stored; the row under the legacy one.
        {"c1", {{"nalia", "Queenie"}}, "Nalia", {"nalia"}, {}},
        {"c1", {{"c1", "Queenie"}}, "Queenie", {"queenie", "nalia"}, {}},
        {"ghost", {}, "Nalia", {"nalia"}, {}},
    };
    for (const Case &c : cases) {
        prefs().setString(idKey, c.id);
        QVariantMap names;
        for (auto it = c.names.cbegin(); it != c.names.cend(); ++it)
            names.insert(it.key(), it.value());
        // Written even when empty, so that the custom names of the previous case do not carry
        // over.
        prefs().setDictionary(namesKey, names);
        const std::string id = c.id.toStdString();
        EXPECT_EQ(WakeWord::name(), c.name) << id;
        EXPECT_EQ(WakeWord::names(), c.wakeNames) << id;
        if (!c.phrases.isEmpty())
            EXPECT_EQ(WakeWord::phrases(), c.phrases) << id;
        // Six greetings and the bare name make 7 phrases for each wake name, so 14 where "nalia"
        // is added to another name.
        EXPECT_EQ(WakeWord::phrases().size(), 7 * c.wakeNames.size()) << id;
    }
}

TEST_F(WakeWordTest, GreetingFollowsTheStoredChoiceAtEveryAccess) {
    prefs().setString(idKey, "c1");
    prefs().setDictionary(namesKey, {{"nalia", "Queenie"}});
    EXPECT_EQ(WakeWord::greetingNow(), "Hiii, babe! It's Nalia! Say \"Hey Nalia\" and I'll "
                                       "queue up your faves, jot down notes, open apps, or just "
                                       "spill the tea with you!");

    // The same test goes on with another character, so a greeting kept from the first call would
    // fail here.
    prefs().setString(idKey, "c3");
    prefs().setDictionary(namesKey, {{"c3", "Zed"}});
    EXPECT_EQ(WakeWord::greetingNow(),
              "Hey. Zed here, systems online. Say \"Hey Zed\" and I'll "
              "handle music, notes, apps and desktop settings. Efficiently, "
              "of course.");
}

TEST_F(WakeWordTest, PhrasesCountCharactersNotCodeUnits) {
    prefs().setString(idKey, "c2");
    // "zoë" with a combining diaeresis: three characters in four code units, so "hello zoë"
    // is shorter than "okay nalia".
    prefs().setDictionary(namesKey, {{"c2", QString::fromUtf8("Zoe\xCC\x88")}});
    // Counted in code units, "hello zoë" would have 10, tie with "okay nalia" and come before it.
    // With 9 characters it ties with "hey nalia" instead and precedes that, as the custom name
    // goes first.
    EXPECT_EQ(WakeWord::phrases().mid(0, 4),
              QStringList({"hello nalia", "okay nalia", QString::fromUtf8("hello zoe\xCC\x88"),
                           "hey nalia"}));
}

TEST(WakeWord, LocateMatchesWholeWordsOnly) {
    struct Case {
        QString text;
        QString phrase;
        qsizetype position; // -1: not found
        qsizetype length;
    };
    const QList<Case> cases = {
        {"Hey Max, play something", "hey max", 0, 7},
        {"maximum effort", "max", -1, 0},
        {"look, a leopard", "leo", -1, 0},
        {"the leopard saw leo", "leo", 16, 3},
        {"ok LEO!", "leo", 3, 3},
        {"nalia's list", "nalia", 0, 5},
        {"I said hey nalia please", "hey nalia", 7, 9},
        {"they nalia", "hey nalia", -1, 0},
        {"hey nalia2", "hey nalia", -1, 0},
        {QString::fromUtf8("\xC4\xB0stanbul, hey Nalia"), "hey nalia", 10, 9},
        {"", "nalia", -1, 0},
        // A custom name holding half of a surrogate pair (an emoji cut in two).
        {QString("hey zo") + QChar(0xD83D) + ", hi", QString("hey zo") + QChar(0xD83D), 0, 7},
        {QChar(0xDE00) + QString("mia, play"), QChar(0xDE00) + QString("mia"), 0, 4},
        {"hey zo, hi", QString("hey zo") + QChar(0xD83D), -1, 0},
    };
    for (const Case &c : cases) {
        const auto found = WakeWord::locate(c.text, c.phrase);
        const std::string text = c.text.toStdString();
        if (c.position < 0) {
            EXPECT_FALSE(found) << text;
            continue;
        }
        // Stops the test on a miss, because the next lines dereference the result.
        ASSERT_TRUE(found) << text;
        EXPECT_EQ(found->position, c.position) << text;
        EXPECT_EQ(found->length, c.length) << text;
    }
}

TEST(TextRules, FindingAWholeWordAgreesWithItsPattern) {
    // Takes two code units, so a boundary check that looks at a single unit sees half a surrogate
    // pair and no letter.
    const QString mathA = QString::fromUcs4(U"\U0001D400"); // a letter outside the BMP
    const QString grin = QString::fromUcs4(U"\U0001F600");  // no letter
    const QList<std::pair<QString, QString>> cases = {
        {"leopard leo", "leo"},
        {mathA + "leo", "leo"},
        {"leo" + mathA, "leo"},
        {"leo" + grin, "leo"},
        {"a_leo", "leo"},
        {"cafe\u0301 cafe", "cafe"},
        {"x-by y", "-by"},
        {"a note: b", "note:"},
        {"a leo b", "  leo "},
        {"leos and leo", "leo"},
        {"", "leo"},
        {"leo", ""},
    };
    for (const auto &[text, phrase] : cases) {
        // The pattern sets the expected result, so no positions are listed above. It runs on the
        // matchable form while findWholeWord gets the raw text, so the two agree only if that form
        // keeps the offsets.
        const QRegularExpressionMatch match =
            QRegularExpression(TextRules::wholeWordPattern(phrase))
                .match(TextRules::matchable(text));
        // An empty match counts as not found, which is what an empty phrase has to give.
        const std::optional<qsizetype> expected =
            match.hasMatch() && match.capturedLength() > 0
                ? std::optional<qsizetype>(match.capturedStart())
                : std::nullopt;
        EXPECT_EQ(TextRules::findWholeWord(text, phrase), expected)
            << text.toStdString() << " / " << phrase.toStdString();
    }
}
