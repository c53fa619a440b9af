/*
 * Pins down how CharacterStore keeps the chosen character, the custom names and the face to show.
 * The fixture erases the stored values, and tests build stores with makeStore; a second store over
 * the same preferences stands for the next start. A face is settled in a fixed order: a locked
 * expression first, then a temporary one until its end time, then the face of the current mood.
 * Time comes from a virtual clock, except in the last test, which waits for a real timer.
 */
#include "characters/CharacterStore.h"
#include "ArtFixture.h"
#include "CharacterTesting.h"
#include "characters/CharacterArt.h"
#include "characters/NaliaCharacter.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

class CharacterStoreTest : public testing::Test {
protected:
    void SetUp() override { forgetStoredCharacter(); }

    // Each call gives a new store that reads the preferences afresh, over the fixture's shared art
    // and clock. The clock function points into this fixture, so a store must not outlive the
    // test.
    std::unique_ptr<CharacterStore> makeStore() {
        auto store = std::make_unique<CharacterStore>(art);
        store->setClock(clock.clock());
        return store;
    }

    // Seconds from the virtual now until the temporary expression ends.
    double secondsLeft(const CharacterStore &store) const {
        return clock.now.msecsTo(store.expressionUntil()) / 1000.0;
    }

    // The order of these members matters: art is built from the folder that fixture provides, so
    // fixture has to come first.
    ArtFixture fixture;
    CharacterArt art{{fixture.bundleDir()}};
    VirtualClock clock;
};

} // namespace

TEST_F(CharacterStoreTest, StartsFromTheStoredSelectionTranslatingTheLegacyID) {
    struct Case {
        std::optional<QString> stored;
        QString selected;
    };
    // Of these ids only c1 is translated, to nalia; an unknown one such as zzz is kept as it
    // stands.
    const QList<Case> cases = {
        {std::nullopt, "nalia"},
        {"c1", "nalia"},
        {"c3", "c3"},
        {"zzz", "zzz"},
    };
    for (const Case &c : cases) {
        if (c.stored)
            prefs().setString(idKey, *c.stored);
        else
            prefs().remove(idKey);
        const auto store = makeStore();
        EXPECT_EQ(store->selectedID(), c.selected);
        // For c1 the preference therefore still reads c1 while the store already answers nalia.
        EXPECT_EQ(prefs().stringValue(idKey), c.stored) << "creation writes nothing back";
        EXPECT_EQ(store->expression(), std::nullopt);
        EXPECT_FALSE(store->manualLock());
        // A date in year 1 stands for having no end time.
        EXPECT_EQ(store->expressionUntil().date().year(), 1);
    }

    prefs().setBool(idKey, true);
    EXPECT_EQ(makeStore()->selectedID(), "nalia") << "a stored value that is no text";
}

TEST_F(CharacterStoreTest, NamesAreReadAndWrittenAsOneDictionary) {
    // The stored text stays raw and is tidied only when a name is asked for: "  Rio\t" gives Rio,
    // and the blank name of c4 falls back to the built-in Max.
    prefs().setDictionary(namesKey, {{"c2", "  Rio\t"}, {"c4", " "}});
    auto store = makeStore();
    EXPECT_EQ(store->name(NaliaCharacter::byID("c2")), "Rio");
    EXPECT_EQ(store->name(NaliaCharacter::byID("c4")), "Max");
    EXPECT_EQ(store->name(NaliaCharacter::byID("c3")), "Zane");

    QSignalSpy changed(store.get(), &CharacterStore::namesChanged);
    store->setCustomName("c3", "Zed");
    EXPECT_EQ(changed.count(), 1);
    // Setting one name writes the whole dictionary, and the other entries keep their spaces.
    const QVariantMap expected = {{"c2", "  Rio\t"}, {"c4", " "}, {"c3", "Zed"}};
    EXPECT_EQ(prefs().dictionaryValue(namesKey), expected);
    EXPECT_EQ(store->namesMap(), expected);
    EXPECT_EQ(makeStore()->name(NaliaCharacter::byID("c3")), "Zed");

    // A single value that is no string, the 5 of c3, makes the whole dictionary count as unusable,
    // so the valid name of c2 is dropped too.
    prefs().setDictionary(namesKey, {{"c2", "Rio"}, {"c3", 5}});
    EXPECT_TRUE(makeStore()->names().isEmpty()) << "not a dictionary of strings";
}

TEST_F(CharacterStoreTest, EverySelectionIsStoredAndClearsTheFace) {
    auto store = makeStore();
    store->pickExpression(love);
    const QDateTime until = store->expressionUntil();
    QSignalSpy selected(store.get(), &CharacterStore::selectedIDChanged);

    store->setSelectedID("nalia"); // the one already selected
    // The same id sends no change signal, yet the rest of the setter still runs: the id, not
    // stored until now, is written, and the face and its lock are cleared.
    EXPECT_EQ(selected.count(), 0);
    EXPECT_EQ(prefs().stringValue(idKey), "nalia");
    EXPECT_EQ(store->expression(), std::nullopt);
    EXPECT_FALSE(store->manualLock());
    EXPECT_EQ(store->expressionUntil(), until) << "the end time is left alone";

    store->setSelectedID("c4");
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(prefs().stringValue(idKey), "c4");
}

TEST_F(CharacterStoreTest, EffectiveFaceOverTime) {
    auto store = makeStore();
    // With no expression set, the mood alone decides the face.
    EXPECT_EQ(store->effective(NaliaEmotion::excited, clock.now), laugh);
    EXPECT_EQ(store->effective(NaliaEmotion::confident, clock.now), neutral);

    store->show(surprised, 5);
    const QDateTime start = clock.now;
    // The end time itself is already outside: the face still shows at 4.999 s and is gone at
    // exactly 5 s. The times are passed to effective, so the clock stays where it is.
    const QList<std::pair<double, FaceExpression>> temporary = {
        {0, surprised},
        {4.999, surprised},
        {5, happy},
        {60, happy},
    };
    for (const auto &[after, face] : temporary)
        EXPECT_EQ(store->effective(NaliaEmotion::happy, start.addMSecs(qRound64(after * 1000))),
                  face)
            << after << " s";
    EXPECT_EQ(store->expression(), surprised) << "expiry clears nothing";
    EXPECT_EQ(store->property("expression").toString(), "surprised");

    store->pickExpression(shy);
    // A picked face does get an end time, an hour ahead, but effective ignores it while the lock
    // is on, as the question two days later shows.
    EXPECT_EQ(secondsLeft(*store), 3600);
    EXPECT_EQ(store->effective(NaliaEmotion::happy, start.addDays(2)), shy)
        << "the lock outlives its end";

    // Without a face the 30 seconds are not used, and the end time goes back to year 1.
    store->show(std::nullopt, 30);
    EXPECT_TRUE(store->manualLock()) << "show leaves the lock alone";
    EXPECT_EQ(store->expressionUntil().date().year(), 1);
    EXPECT_EQ(store->effective(NaliaEmotion::sassy, start), wink) << "locked on nothing: the mood";

    store->pickExpression(angry);
    store->unstick();
    EXPECT_FALSE(store->manualLock());
    EXPECT_EQ(store->expression(), std::nullopt);
    EXPECT_EQ(store->effective(NaliaEmotion::curious, start), FaceExpression::thinking);

    store->pickExpressionNamed("wink");
    EXPECT_TRUE(store->manualLock());
    // The name "auto" is no face: it takes the lock and the expression away, as unstick does.
    store->pickExpressionNamed("auto");
    EXPECT_FALSE(store->manualLock());
    EXPECT_EQ(store->expression(), std::nullopt);
}

TEST_F(CharacterStoreTest, ReactionsToTheUsersWords) {
    struct Case {
        QString text;
        QList<FaceExpression> faces; // empty: no reaction
        double seconds;
    };
    // Case is ignored, and a word inside a longer one does not count: "hot" reacts but "hotel"
    // does not, "sad" reacts but "saddle" does not. The time depends on the kind of message: 10 s
    // for insults, compliments and sadness, 8 s for jokes and thanks, 6 s for surprise.
    const QList<Case> cases = {
        {"Stupid machine", {angry, sad}, 10},
        {"you are so annoying!", {angry, sad}, 10},
        {"I HATE YOU", {angry, sad}, 10},
        {"you're hot", {shy, love}, 10},
        {"so hot today", {shy, love}, 10},
        {"Hot!", {shy, love}, 10},
        {"book a hotel", {}, 0},
        {"that was lol", {laugh}, 8},
        {"tell me some jokes", {laugh}, 8},
        {"nice joke", {laugh}, 8}, // jokes are tested before thanks
        {QString::fromUtf8("\xF0\x9F\x98\x82"), {laugh}, 8},
        {"Thanks!", {happy}, 8},
        {"thank you", {happy}, 8},
        {"I feel sad", {sad}, 10},
        {"i'm crying", {sad}, 10},
        {"a leather saddle", {}, 0},
        {"WOW", {surprised}, 6},
        {"really? no", {surprised}, 6},
        {"guess what", {surprised}, 6},
        {"open the calendar", {}, 0},
        {"nicely done", {}, 0},
        {"", {}, 0},
    };
    for (const Case &c : cases) {
        // A new store for each text, so a face left by the previous row cannot pass for a
        // reaction.
        auto store = makeStore();
        QSignalSpy face(store.get(), &CharacterStore::faceChanged);
        store->react(c.text);
        const std::string text = c.text.toStdString();
        if (c.faces.isEmpty()) {
            EXPECT_EQ(store->expression(), std::nullopt) << text;
            EXPECT_EQ(face.count(), 0) << text;
            continue;
        }
        // Stops here when there was no reaction, because the next line dereferences the optional.
        ASSERT_TRUE(store->expression()) << text;
        EXPECT_TRUE(c.faces.contains(*store->expression())) << text;
        EXPECT_EQ(secondsLeft(*store), c.seconds) << text;
        // A reaction changes both the expression and its end time but must be announced once.
        EXPECT_EQ(face.count(), 1) << text;
    }
}

TEST_F(CharacterStoreTest, ReactionsPickEitherFaceAtRandom) {
    auto store = makeStore();
    for (const int pick : {0, 1}) {
        // The picker receives the number of faces on offer and returns the index of one: for a
        // compliment 0 is shy and 1 is love.
        store->setPicker([pick](int count) {
            EXPECT_EQ(count, 2);
            return pick;
        });
        store->react("you are cute");
        EXPECT_EQ(store->expression(), pick == 0 ? shy : love);
    }

    store->setPicker([](int) -> int {
        ADD_FAILURE() << "a single face needs no pick";
        return 0;
    });
    store->react("haha");

    auto defaultPicker = makeStore();
    // With a fair choice between two faces, 200 messages would miss one of them with a chance of 2
    // in 2^200, so a failure here is not bad luck.
    QSet<FaceExpression> seen;
    for (int message = 0; message < 200; ++message) {
        defaultPicker->react("idiot");
        seen.insert(*defaultPicker->expression());
    }
    EXPECT_EQ(seen, QSet<FaceExpression>({angry, sad}));
}

TEST_F(CharacterStoreTest, ReactionsReplaceEvenALockedFace) {
    auto store = makeStore();
    store->pickExpression(wink);
    store->react("lol");
    EXPECT_TRUE(store->manualLock());
    EXPECT_EQ(store->expression(), laugh);
    // The lock set for wink now holds laugh, so the 8 seconds of the reaction do not end it even
    // after ten minutes.
    clock.advance(600);
    EXPECT_EQ(store->effective(NaliaEmotion::confident, clock.now), laugh)
        << "held until the lock goes";
}

TEST_F(CharacterStoreTest, FaceTagsInACompleteReply) {
    struct Case {
        QString reply;
        QString returned;
        std::optional<FaceExpression> face;
    };
    // The first tag sets the face, and later ones are only cut out. A tag with an unknown face is
    // cut out as well but sets nothing. The spaces on both sides of a tag stay, so "Ha [face:wink]
    // yes" keeps two, and the ends are trimmed only if a tag was found. The face name may be in
    // any case and have white space before it, while the word "face" must be in lower case.
    const QList<Case> cases = {
        {"[Happy] [face: LAUGH] that one got me ", "[Happy]  that one got me", laugh},
        {"Ha [face:wink] yes", "Ha  yes", wink},
        {"  no tag at all  ", "  no tag at all  ", std::nullopt},
        {"Almost there [face:", "Almost there [face:", std::nullopt},
        {"[face:happy] hi [face:sad] there", "hi  there", happy},
        {"[face:grumpy] hi", "hi", std::nullopt},
        {"[face:\tlove]\n\nMwah", "Mwah", love},
        {"[Face:love] hi", "[Face:love] hi", std::nullopt},
    };
    for (const Case &c : cases) {
        auto store = makeStore();
        EXPECT_EQ(store->consumeFaceTag(c.reply), c.returned) << c.reply.toStdString();
        EXPECT_EQ(store->expression(), c.face) << c.reply.toStdString();
        if (c.face)
            EXPECT_EQ(secondsLeft(*store), 12);
    }
}

TEST_F(CharacterStoreTest, AFaceTagDoesNotOverrideALockedFace) {
    auto store = makeStore();
    store->pickExpression(sad);
    EXPECT_EQ(store->consumeFaceTag("[face:happy] Good news!"), "Good news!");
    EXPECT_EQ(store->expression(), sad);
    // This is still the hour of the pick; the tag would have set 12 seconds.
    EXPECT_EQ(secondsLeft(*store), 3600);
}

TEST(CharacterStore, StripFaceTagsWhileStreaming) {
    // Partial text loses everything from an unclosed "[face:" onwards, where a complete reply
    // keeps it, so half a tag does not flash up while the rest arrives. A shorter start such as
    // "[fa" is not recognised yet and stays. An empty tag is removed too.
    const QList<std::pair<QString, QString>> cases = {
        {"Hello [face:", "Hello"},
        {"Hello [face: la", "Hello"},
        {"Hello [face:laugh", "Hello"},
        {"[face:wink]Hi", "Hi"},
        {"[face:]x", "x"},
        {"Hello [fa", "Hello [fa"},
        {"a [face:happy] b [face:sad] c\n", "a  b  c"},
        {"no tags", "no tags"},
    };
    for (const auto &[partial, shown] : cases)
        EXPECT_EQ(CharacterStore::stripFaceTags(partial), shown) << partial.toStdString();
}

TEST_F(CharacterStoreTest, PromptContextOverridesIdentityUnlessDefault) {
    const QString faces =
        "Facial expression: you may add ONE face tag right after the emotion tag, e.g. "
        "[face:laugh]. Options: neutral, happy, laugh, angry, wink, sad, cry, surprised, "
        "thinking, shy, love. It is shown on your face, never spoken. Use angry/sad/cry when "
        "insulted or sad news, shy/love for compliments, laugh for jokes.";
    auto store = makeStore();
    EXPECT_EQ(store->promptContext(), faces);

    // Compared without outer spaces and case, this is still the default name, so no override is
    // written.
    store->setCustomName("nalia", "  NALIA ");
    EXPECT_EQ(store->promptContext(), faces);

    store->setCustomName("nalia", "Queenie");
    EXPECT_EQ(store->promptContext(),
              "IMPORTANT CHARACTER OVERRIDE: Your name is Queenie, not Nalia. " +
                  NaliaCharacter::byID("nalia").persona +
                  " Refer to yourself as Queenie. Pronoun: she.\n" + faces);

    // The custom name belongs to nalia alone, so c2 is introduced by its built-in name.
    store->setSelectedID("c2");
    EXPECT_EQ(store->promptContext(),
              "IMPORTANT CHARACTER OVERRIDE: Your name is Leo, not Nalia. You are Leo: a "
              "charming, cheeky young man with a stylish quiff and gold glasses. Upbeat, witty, a "
              "little cocky but kind. You are male. Refer to yourself as Leo. Pronoun: he.\n" +
                  faces);
}

TEST_F(CharacterStoreTest, SpeakingSwapsForAFaceThatTalks) {
    // The default character's art: neutral talks, happy has a closed frame only.
    fixture.paintFrames("c1_close", {0, 1, 2, 3});
    fixture.paintFrames("c1_close_happy", {0});
    // The closed frame and one more are enough for wink to count as a face that talks.
    fixture.paintFrames("c1_close_wink", {0, 2});
    auto store = makeStore();
    QSignalSpy face(store.get(), &CharacterStore::faceChanged);

    const QList<std::pair<NaliaEmotion, FaceExpression>> cases = {
        {NaliaEmotion::happy, neutral}, // only a closed frame
        {NaliaEmotion::sassy, wink},    // wink talks itself
        {NaliaEmotion::excited, wink},  // laugh has no art; happy does not talk, wink does
        {NaliaEmotion::confident, neutral},
    };
    // While silent the mood's own face is returned even where it has no art, as with laugh; the
    // second value of each pair matters only once speaking starts.
    for (const auto &[emotion, drawn] : cases)
        EXPECT_EQ(store->displayed(emotion, clock.now), FaceExpression::moodFace(emotion));
    store->setSpeaking(true);
    EXPECT_EQ(face.count(), 1);
    for (const auto &[emotion, drawn] : cases)
        EXPECT_EQ(store->displayed(emotion, clock.now), drawn);
}

TEST_F(CharacterStoreTest, ObserversHearWhenATemporaryFaceRunsOut) {
    auto store = makeStore();
    store->show(happy, 0.05);
    // Created after show, so it does not record the signal of show itself. The 50 ms run on a real
    // timer while the virtual clock stands still, and the 2000 ms below are only an upper limit
    // for a slow machine.
    QSignalSpy face(store.get(), &CharacterStore::faceChanged);
    ASSERT_TRUE(face.wait(2000));
    EXPECT_EQ(store->expression(), happy) << "nothing is cleared";

    store->pickExpression(love);
    face.clear();
    EXPECT_FALSE(face.wait(100)) << "a locked face does not run out";
}
