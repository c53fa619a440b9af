/*
 * Checks how the stage's scene is put together from stored preferences, settings, the selected
 * character and the art on disk. Tests write preferences or paint small one-coloured pictures,
 * select a character in the store, then ask a StageSceneBuilder for the scene or for one picture.
 * Colours identify which file was used. The NaliaArt tests at the end need no builder and look at
 * the legacy picture lists directly. Pictures have to be painted before an art object first reads
 * them.
 */
#include "ArtFixture.h"
#include "CharacterTesting.h"
#include "characters/CharacterArt.h"
#include "characters/CharacterStore.h"
#include "characters/NaliaArt.h"
#include "characters/NaliaCharacter.h"
#include "characters/PhotoCache.h"
#include "characters/StageEffects.h"
#include "characters/StageSceneBuilder.h"
#include "core/ColorHex.h"
#include "core/NaliaSettings.h"
#include "core/UserDefaults.h"

#include <QDir>
#include <QImageWriter>
#include <gtest/gtest.h>

namespace {

const QString arcadeKey = UserDefaults::arcadeKey;

QDateTime clockNow() {
    return QDateTime::currentDateTimeUtc();
}
const QString themeKey = UserDefaults::characterThemeKey;

// A stage over fixture art: Leo ("c2") has neutral frames 0-3, the default character none, and
// the legacy set the frames each test paints. The user defaults outlive a test in this process:
// what a case stores is taken back, so later tests still meet a fresh user.
class StageSceneTest : public testing::Test {
protected:
    void SetUp() override {
        forgetStoredCharacter();
        fixture.paintFrames("c2_close", {0, 1, 2, 3});
    }
    // Runs after a failed assertion too, so a test that stops early still leaves no preferences
    // behind.
    void TearDown() override {
        forgetStoredCharacter();
        prefs().remove(arcadeKey);
        prefs().remove(themeKey);
        settings.setData(savedSettings);
    }

    // Made anew for each question. The legacy art comes in by reference, so callers keep it in a
    // local that outlives the builder.
    StageSceneBuilder builder(const NaliaArt &legacy) {
        return StageSceneBuilder(settings, store, art, legacy, photos);
    }
    NaliaArt legacyArt() const { return NaliaArt({fixture.bundleDir(), fixture.projectDir()}); }
    // The fixture fills a frame with one colour, so a corner pixel tells which frame it is.
    // Without a frame the result is an invalid QColor, which equals none of the painted ones.
    QColor colourOf(const std::optional<ArtFrame> &frame) const {
        return frame ? frame->image.pixelColor(0, 0) : QColor();
    }

    // Members are built in the order they are declared, and later ones need earlier ones: art
    // takes its folders from fixture, store takes art, and savedSettings copies settings before a
    // test changes it.
    ArtFixture fixture;
    CharacterArt art{{fixture.bundleDir(), fixture.projectDir()}};
    CharacterStore store{art};
    NaliaSettings settings;
    const NaliaSettingsData savedSettings = settings.data();
    PhotoCache photos;
};

// Keeps the type of the value: a Boolean is stored as one and anything else as text. That lets a
// case store "no" under a key that should hold a Boolean, while no value removes the key.
void setOrRemove(const QString &key, const std::optional<QVariant> &value) {
    if (!value)
        prefs().remove(key);
    else if (value->typeId() == QMetaType::Bool)
        prefs().setBool(key, value->toBool());
    else
        prefs().setString(key, value->toString());
}

} // namespace

// Two switches decide. The arcade switch wins while it is on or absent, whatever the second one
// says. Once it is off, the default character follows the user's theme, and another character
// keeps its own colours unless the second switch is a stored false; the text "off" does not count
// as one.
TEST_F(StageSceneTest, TheCharactersColoursUnlessTheUserTurnedThemOff) {
    struct Case {
        std::optional<QVariant> arcade;
        QString character;
        std::optional<QVariant> characterTheme;
        bool characterColours;
    };
    const std::optional<QVariant> absent;
    const QList<Case> cases = {
        {absent, "nalia", false, true},     {true, "nalia", false, true},
        {QString("no"), "c2", false, true}, // not a Boolean counts as absent
        {false, "nalia", true, false},      // the default character keeps the user's theme
        {false, "c2", absent, true},        {false, "c2", QString("off"), true},
        {false, "c2", true, true},          {false, "c2", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.character.toStdString() + " arcade " +
                     (c.arcade ? c.arcade->toString().toStdString() : "absent"));
        setOrRemove(arcadeKey, c.arcade);
        setOrRemove(themeKey, c.characterTheme);
        store.setSelectedID(c.character);
        const NaliaArt legacy = legacyArt();
        EXPECT_EQ(builder(legacy).usesCharacterTheme(), c.characterColours);
    }
}

// The settings ask for Ocean throughout. With the character's colours on, the scene must still
// report customGradient with that character's first colour, and the user's theme and colour return
// only when both switches are off.
TEST_F(StageSceneTest, BackdropTakesTheChosenColours) {
    NaliaSettingsData data = settings.data();
    data.theme = BackgroundTheme::ocean;
    data.color1 = "#102030";
    settings.setData(data);
    store.setSelectedID("c2");
    const NaliaArt legacy = legacyArt();

    prefs().remove(arcadeKey);
    const StageScene characters = builder(legacy).build({}, {100, 100}, true, clockNow());
    EXPECT_EQ(characters.background.theme, BackgroundTheme::customGradient);
    EXPECT_EQ(characters.background.c1, colorFromHex(NaliaCharacter::byID("c2").color1));

    prefs().setBool(arcadeKey, false);
    prefs().setBool(themeKey, false);
    const StageScene own = builder(legacy).build({}, {100, 100}, true, clockNow());
    EXPECT_EQ(own.background.theme, BackgroundTheme::ocean);
    EXPECT_EQ(own.background.c1, colorFromHex("#102030"));
}

// The prefix "nalia" serves twice: it is Bella's own art and also the legacy set. The pictures are
// therefore the same for "bella" and "c3", and the identity tells whether they were found as her
// own or as the fallback. The close list has two frames and the wide one three, so getting frame 2
// for "c3" shows that the wide list was used.
TEST_F(StageSceneTest, PictureChoiceFallsBackToTheLegacyArt) {
    fixture.paintFrames("nalia_close", {0, 1});
    fixture.paintFrames("nalia_wide", {0, 1, 2});
    const NaliaArt legacy = legacyArt();
    struct Case {
        QString character;
        int mouthFrame;
        bool wide;
        QString identity;
        QColor colour;
    };
    const QList<Case> cases = {
        {"bella", 7, true, "bella-wide", ArtFixture::frameColour(2)}, // clamped to the last
        {"bella", -3, true, "bella-wide", ArtFixture::frameColour(0)},
        {"c2", 1, true, "c2-neutral", ArtFixture::frameColour(1)}, // close-up art, framed wide
        {"c2", 2, false, "c2-neutral", ArtFixture::frameColour(2)},
        {"c3", 1, false, "fallback", ArtFixture::frameColour(1)},
        {"c3", 2, true, "fallback", ArtFixture::frameColour(2)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.character.toStdString() + " frame " + std::to_string(c.mouthFrame));
        store.setSelectedID(c.character);
        const auto frame =
            builder(legacy).resolvedArt(NaliaEmotion::confident, c.mouthFrame, c.wide, clockNow());
        // The lines below read through the optional, so the test must stop here if it is empty.
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->identity, c.identity);
        EXPECT_EQ(colourOf(frame), c.colour);
    }
}

// SetUp paints frames for "c2_close" alone, so neither Bella nor the legacy set has a picture, and
// the portrait stays empty instead of borrowing Leo's.
TEST_F(StageSceneTest, NoPictureAnywhereLeavesTheSpinner) {
    const NaliaArt legacy = legacyArt();
    store.setSelectedID("bella");
    EXPECT_FALSE(builder(legacy).resolvedArt(NaliaEmotion::happy, 0, true, clockNow()));
    EXPECT_FALSE(builder(legacy).build({}, {10, 10}, false, clockNow()).portrait);
}

// The user's sparkles are off and glints on, so a true in the sparkles column comes from the
// character's colours; it also needs a running clock. Glints stay with the default character, also
// under the id "c1", and do not depend on the clock. "c2" gets none although the setting is on.
TEST_F(StageSceneTest, SparklesGlintsAndMoodColour) {
    NaliaSettingsData data = settings.data();
    data.sparkles = false;
    data.glints = true;
    settings.setData(data);
    const NaliaArt legacy = legacyArt();
    struct Case {
        QString character;
        bool arcade;
        bool clockRuns;
        bool sparkles;
        bool glints;
    };
    const QList<Case> cases = {
        {"nalia", true, true, true, true},
        {"nalia", true, false, false, true},
        {"nalia", false, true, false, true},
        {"c1", true, true, true, true},
        {"c2", true, true, true, false},
        {"c2", false, true, true, false}, // the character theme is on by default
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.character.toStdString());
        prefs().setBool(arcadeKey, c.arcade);
        prefs().remove(themeKey);
        store.setSelectedID(c.character);
        const StageScene scene = builder(legacy).build({}, {10, 10}, c.clockRuns, clockNow());
        EXPECT_EQ(scene.sparkles, c.sparkles);
        EXPECT_EQ(scene.glints, c.glints);
    }
    // The last row leaves "c2" selected. Listening has its own colour; without inputs the mood is
    // the accent of the confident emotion.
    StageInputs listening;
    listening.liveState = LiveState::listening;
    EXPECT_EQ(builder(legacy).build(listening, {10, 10}, true, clockNow()).mood,
              StageEffects::listeningBlue);
    EXPECT_EQ(builder(legacy).build({}, {10, 10}, true, clockNow()).mood,
              settings.accent(NaliaEmotion::confident));
}

// The list holds the pictures that load, without gaps: files 0 and 2 become positions 0 and 1. An
// index is a position and is clamped, so 3 gives file 2 and -1 gives file 0. An empty wide list
// makes frame() use the close one, and with no folders the image is null.
TEST(NaliaArt, ListsWhatLoadsAndFallsBackOnTheOtherList) {
    ArtFixture fixture;
    ArtFixture::paint(fixture.bundleDir(), "nalia_close_0.png", Qt::red);
    ArtFixture::paint(fixture.bundleDir(), "nalia_close_2.png", Qt::blue);
    ArtFixture::paint(fixture.projectDir(), "nalia_close_2.png", Qt::green);
    ArtFixture::paint(fixture.projectDir(), "nalia_close_3.webp", Qt::yellow); // only .png counts
    const NaliaArt art({fixture.bundleDir(), fixture.projectDir()});
    ASSERT_EQ(art.close().size(), 2);
    EXPECT_TRUE(art.wide().isEmpty());
    const auto colour = [&](int index, bool wide) {
        return art.frame(index, wide).pixelColor(0, 0);
    };
    EXPECT_EQ(colour(3, false), QColor(Qt::blue)); // the bundle's copy, the last there is
    EXPECT_EQ(colour(-1, false), QColor(Qt::red));
    EXPECT_EQ(colour(1, true), QColor(Qt::blue));
    EXPECT_TRUE(NaliaArt({}).frame(0, true).isNull());
}

TEST(NaliaArt, DecodesAListAtItsFirstUseNotWhenMade) {
    ArtFixture fixture;
    const NaliaArt art({fixture.bundleDir()});
    // Pictures that appear after the making are the ones shown: nothing was read before.
    ArtFixture::paint(fixture.bundleDir(), "nalia_wide_0.png", Qt::green);
    EXPECT_EQ(art.frame(0, true).pixelColor(0, 0), QColor(Qt::green));
    // close() reports its own list as it is; the switch to the other list happens in frame().
    EXPECT_TRUE(art.close().isEmpty());
}
