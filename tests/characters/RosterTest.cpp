/*
 * Pins the character roster and the face expressions to literal values, so that a changed id,
 * greeting, raw value or emoji shows up as a failed row. Most tests walk a table of inputs and
 * expected results and stream the input into the failure message. Characters come from the shared
 * list behind NaliaCharacter::all() and byID(). A test that needs a different character copies one
 * and edits the copy, which leaves the shared list as it was for the tests that follow.
 */
#include "CharacterTesting.h"
#include "characters/FaceExpression.h"
#include "characters/NaliaCharacter.h"

#include <gtest/gtest.h>

// An id and its art prefix are separate keys: "nalia" draws from "c1" while "bella" draws from
// "nalia", and from "c2" on the two agree. Comparing whole lists makes a reordered, added or
// dropped character fail as well as a renamed one.
TEST(NaliaCharacter, RosterOrderAndCrossedArtPrefixes) {
    QStringList ids, prefixes, names;
    for (const NaliaCharacter &character : NaliaCharacter::all()) {
        ids << character.id;
        prefixes << character.artPrefix;
        names << character.defaultName;
    }
    EXPECT_EQ(ids, QStringList({"nalia", "bella", "c2", "c3", "c4"}));
    EXPECT_EQ(prefixes, QStringList({"c1", "nalia", "c2", "c3", "c4"}));
    EXPECT_EQ(names, QStringList({"Nalia", "Bella", "Leo", "Zane", "Max"}));
    EXPECT_TRUE(NaliaCharacter::byID("nalia").geminiVoice.isEmpty());
    EXPECT_EQ(NaliaCharacter::byID("c4").color2, "#FF9A2E");
}

// Ids match exactly, case and spaces included, so "Bella" and " c4" both give "nalia". An unknown
// or empty id is no error: callers get the default character.
TEST(NaliaCharacter, ByIDFallsBackToTheDefaultCharacter) {
    const QList<std::pair<QString, QString>> cases = {
        {"nalia", "nalia"}, {"c1", "nalia"},    {"unknown", "nalia"}, {"", "nalia"},
        {"Bella", "nalia"}, {"bella", "bella"}, {"c2", "c2"},         {"c3", "c3"},
        {"c4", "c4"},       {" c4", "nalia"},
    };
    for (const auto &[id, expected] : cases)
        EXPECT_EQ(NaliaCharacter::byID(id).id, expected) << id.toStdString();
    // Equal addresses show that byID() hands out a reference into the list that all() returns, not
    // a copy, and that the default is its first entry.
    EXPECT_EQ(&NaliaCharacter::byID("c1"), &NaliaCharacter::all().first());
}

TEST(NaliaCharacter, GreetingsPutTheNameInTwice) {
    // byID("c1") returns the character whose id is "nalia", so a character that still carries the
    // id "c1" has to be made by hand. Its greeting must be the one for "nalia".
    NaliaCharacter legacy = NaliaCharacter::byID("nalia");
    legacy.id = "c1";
    const QList<std::pair<NaliaCharacter, QString>> cases = {
        {NaliaCharacter::byID("nalia"),
         "Hiii, babe! It's Kim! Say \"Hey Kim\" and I'll queue up your faves, jot down notes, "
         "open apps, or just spill the tea with you!"},
        {NaliaCharacter::byID("bella"), "Hey gorgeous! I'm Kim, right here on your computer. Say "
                                        "\"Hey Kim\" to play music, take a "
                                        "note, open apps, or just talk with me!"},
        {NaliaCharacter::byID("c2"),
         "Well, well, look who showed up. I'm Kim. Say \"Hey Kim\" and I'll play your tunes, "
         "take notes, open apps, or just charm you with small talk."},
        {NaliaCharacter::byID("c3"),
         "Hey. Kim here, systems online. Say \"Hey Kim\" and I'll handle music, notes, apps and "
         "desktop settings. Efficiently, of course."},
        {NaliaCharacter::byID("c4"),
         "LET'S GOOO! It's Kim, your hype man! Say \"Hey Kim\" and I'll blast your music, take "
         "your notes, open your apps. Whatever you need, champ!"},
        {legacy, NaliaCharacter::byID("nalia").greeting("Kim")},
    };
    for (const auto &[character, greeting] : cases)
        EXPECT_EQ(character.greeting("Kim"), greeting) << character.id.toStdString();
}

// One changed field is enough to make two characters differ, even when the id is the same.
TEST(NaliaCharacter, EqualOnlyWhenEveryFieldIs) {
    NaliaCharacter other = NaliaCharacter::byID("c2");
    EXPECT_EQ(other, NaliaCharacter::byID("c2"));
    other.tagline = "Charming";
    EXPECT_NE(other, NaliaCharacter::byID("c2"));
}

// A custom name that is blank after trimming gives the default name, here "Leo". Inner spaces
// stay, and a leading line break is kept because it is neither a space nor a tab.
TEST(NaliaCharacter, DisplayNameTrimsSpacesAndTabsOnly) {
    const NaliaCharacter &leo = NaliaCharacter::byID("c2");
    const QList<std::pair<QString, QString>> cases = {
        {"", "Leo"},        {" \t ", "Leo"}, {"  Rio\t", "Rio"}, {"Rio Grande", "Rio Grande"},
        {"\nRio", "\nRio"},
    };
    for (const auto &[custom, shown] : cases)
        EXPECT_EQ(leo.displayName(custom), shown) << custom.toStdString();
}

TEST(FaceExpression, RawValuesAreExactCaseNames) {
    QStringList raw;
    for (const FaceExpression expression : FaceExpression::allCases()) {
        raw << expression.rawValue();
        EXPECT_EQ(FaceExpression::fromRawValue(expression.rawValue()), expression);
        EXPECT_EQ(expression.id(), expression.rawValue());
    }
    EXPECT_EQ(raw, QStringList({"neutral", "happy", "laugh", "angry", "wink", "sad", "cry",
                                "surprised", "thinking", "shy", "love"}));
    // Near misses give no value instead of a default face: parsing ignores neither case nor
    // spaces.
    for (const char *notOne : {"Happy", " happy", "HAPPY", "", "auto"})
        EXPECT_EQ(FaceExpression::fromRawValue(QString::fromLatin1(notOne)), std::nullopt)
            << notOne;
}

// These code points lie above 0xFFFF, so each takes two UTF-16 units: 0x1F642 becomes D83D DE42.
// fromUcs4 builds that pair, and comparing whole strings also rejects an emoji with anything
// appended.
TEST(FaceExpression, Emoji) {
    const QList<std::pair<FaceExpression, char32_t>> cases = {
        {FaceExpression::neutral, 0x1F642},  {FaceExpression::happy, 0x1F60A},
        {FaceExpression::laugh, 0x1F602},    {FaceExpression::angry, 0x1F620},
        {FaceExpression::wink, 0x1F609},     {FaceExpression::sad, 0x1F622},
        {FaceExpression::cry, 0x1F62D},      {FaceExpression::surprised, 0x1F62E},
        {FaceExpression::thinking, 0x1F914}, {FaceExpression::shy, 0x1F633},
        {FaceExpression::love, 0x1F60D},
    };
    for (const auto &[expression, codePoint] : cases)
        EXPECT_EQ(expression.emoji(), QString::fromUcs4(&codePoint, 1))
            << expression.rawValue().toStdString();
}

// Seven emotions share five faces: flirty and sassy both wink, curious and thoughtful both think.
TEST(FaceExpression, MoodFaces) {
    const QList<std::pair<NaliaEmotion, FaceExpression>> cases = {
        {NaliaEmotion::confident, FaceExpression::neutral},
        {NaliaEmotion::happy, FaceExpression::happy},
        {NaliaEmotion::flirty, FaceExpression::wink},
        {NaliaEmotion::curious, FaceExpression::thinking},
        {NaliaEmotion::sassy, FaceExpression::wink},
        {NaliaEmotion::thoughtful, FaceExpression::thinking},
        {NaliaEmotion::excited, FaceExpression::laugh},
    };
    for (const auto &[emotion, face] : cases)
        EXPECT_EQ(FaceExpression::moodFace(emotion), face) << rawValue(emotion).toStdString();
}
