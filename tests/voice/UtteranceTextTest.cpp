/*
 * Checks row by row which transcripts count as calling the character, where the command cut from
 * them begins, and which phones a name is given. The wake phrase depends on the character stored
 * in the preferences, so that test stores an id before each row and clears it at the end, leaving
 * no choice behind for later tests.
 */
#include "voice/UtteranceText.h"

#include "characters/CharacterTesting.h"
#include "voice/NamePronunciation.h"

#include <gtest/gtest.h>

TEST(UtteranceText, WakePhrasesAreWholeWordsAndTheCommandStartsAtThePhrase) {
    struct Case {
        QString character;
        QString transcript;
        bool wakes;
        QString command;
    };
    // A transcript that does not wake comes back whole. One that does loses what stands before the
    // phrase: "call nalya now" becomes "nalya now", since "call" is no greeting. Near-sounding
    // words such as "the dahlia" wake too, but a name inside a longer word, as in "umbrella", does
    // not.
    const QList<Case> cases = {
        {"nalia", "hey nalia turn on the lights", true, "hey nalia turn on the lights"},
        {"nalia", "so I said Hello Nalia play music", true, "Hello Nalia play music"},
        {"nalia", "nalia", true, "nalia"},
        {"nalia", "the dahlia is blooming", true, "the dahlia is blooming"},
        {"nalia", "ok nail ya what now", true, "ok nail ya what now"},
        {"nalia", "call nalya now", true, "nalya now"},
        {"nalia", "turn on the lights", false, "turn on the lights"},
        {"nalia", "analia is here", false, "analia is here"},
        {"bella", "hey bella what time is it", true, "hey bella what time is it"},
        {"bella", "bring an umbrella", false, "bring an umbrella"},
        {"bella", "hi nalia there", true, "hi nalia there"},
        {"c4", "the maximum speed", false, "the maximum speed"},
        {"c4", "yo max play jazz", true, "yo max play jazz"},
        // Lower-casing "İ" makes it longer; the cut still starts at the name.
        {"nalia", "İİ hey nalia go", true, "hey nalia go"},
    };
    for (const Case &c : cases) {
        prefs().setString(idKey, c.character);
        EXPECT_EQ(UtteranceText::hasWakePhrase(c.transcript), c.wakes)
            << c.transcript.toStdString();
        EXPECT_EQ(UtteranceText::commandFrom(c.transcript), c.command)
            << c.transcript.toStdString();
    }
    forgetStoredCharacter();
}

TEST(NamePronunciation, NamesGetPhonesOfTheModel) {
    // Digits have no phones: "r2" keeps only its R, and "42" gives an empty string.
    const QList<std::pair<QString, QString>> cases = {
        {"nalia", "N AA L IY AH"},
        {"zara", "Z AE R AH"},
        {"jasmine", "JH AE S M IH N"},
        {"anne", "AE N"},
        {"renée", "R EH N IY"},
        {"r2", "R"},
        {"42", ""},
    };
    for (const auto &[name, phones] : cases)
        EXPECT_EQ(NamePronunciation::phones(name), phones) << name.toStdString();
}
