/*
 * Tests the Character tab's two pickers over a store and art of their own. The expression picker
 * is built from the art that exists for the selected character and reflects the store's manual
 * lock, not each expression that passes. The persona picker writes a single field of the settings
 * record.
 */
#include "../characters/ArtFixture.h"
#include "characters/CharacterArt.h"
#include "characters/CharacterStore.h"
#include "characters/NaliaCharacter.h"
#include "core/NaliaPersona.h"
#include "core/NaliaSettings.h"
#include "settings/CharacterTabModel.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The default character with art for neutral, happy and wink only; the others with none.
struct CharacterRig {
    // Each member is built from those above it: the art reads the fixture's folder, the store
    // takes the art, and the model takes the store, art and settings. Keep this order.
    ArtFixture fixture;
    CharacterArt art{{fixture.bundleDir()}};
    CharacterStore store{art};
    NaliaSettings settings;
    CharacterTabModel model{store, art, settings};

    CharacterRig() {
        const NaliaCharacter &first = NaliaCharacter::all().at(0);
        for (const FaceExpression expression :
             {FaceExpression::neutral, FaceExpression::happy, FaceExpression::wink})
            fixture.paintFrames(CharacterArt::expressionPrefix(first, expression), {0});
        // Selected once the frames are on disk, so the character has its art from the moment it is
        // chosen.
        store.setSelectedID(first.id);
    }
    QString shown() const { return model.expressionLabels().value(model.expressionIndex()); }
    // Gives -1 for a label that is not offered.
    int row(const QString &label) const { return int(model.expressionLabels().indexOf(label)); }
};

} // namespace

TEST(CharacterTab, ExpressionsOfferOnlyTheArtThereIsAndShowOnlyAHandPick) {
    CharacterRig rig;
    EXPECT_EQ(rig.model.expressionLabels(),
              QStringList({"Automatic (follows mood)", "🙂  Neutral", "😊  Happy", "😉  Wink"}));
    EXPECT_EQ(rig.shown(), "Automatic (follows mood)");

    // show() sets an expression for a time without locking it, so the picker stays on its
    // automatic row.
    rig.store.show(FaceExpression::happy, 5); // a passing reaction
    EXPECT_EQ(rig.shown(), "Automatic (follows mood)");

    rig.model.chooseExpression(rig.row("😉  Wink"));
    EXPECT_EQ(rig.shown(), "😉  Wink");
    EXPECT_TRUE(rig.store.manualLock());
    // Going back to automatic undoes the pick completely: no lock, no expression, and an end time
    // already in the past.
    rig.model.chooseExpression(rig.row("Automatic (follows mood)"));
    EXPECT_FALSE(rig.store.manualLock());
    EXPECT_EQ(rig.store.expression(), std::nullopt);
    EXPECT_LT(rig.store.expressionUntil(), QDateTime::currentDateTimeUtc());

    // Another character clears the lock, and one without art offers the automatic row alone.
    rig.model.chooseExpression(rig.row("😉  Wink"));
    rig.store.setSelectedID(NaliaCharacter::all().at(1).id);
    EXPECT_EQ(rig.model.expressionLabels(), QStringList({"Automatic (follows mood)"}));
    EXPECT_EQ(rig.shown(), "Automatic (follows mood)");
}

TEST(CharacterTab, APersonaIsStoredAloneAndAnUnknownOneShowsNoRow) {
    CharacterRig rig;
    const QStringList rows = CharacterTabModel::personaLabels();
    EXPECT_EQ(rows.size(), NaliaPersona::all().size());
    EXPECT_TRUE(rows.contains("Hype Coach — High-energy motivator"));
    const NaliaSettingsData before = rig.settings.data();
    const auto tutor = std::find_if(rows.begin(), rows.end(), [](const QString &row) {
        return row.startsWith("Study Tutor — ");
    });
    ASSERT_NE(tutor, rows.end());
    rig.model.choosePersona(int(tutor - rows.begin()));
    EXPECT_EQ(NaliaSettings().persona(), "tutor");
    // The earlier record with one field changed is compared as a whole, so a change to another
    // field would show.
    NaliaSettingsData expected = before;
    expected.persona = "tutor";
    EXPECT_EQ(rig.settings.data(), expected) << "nothing else changes";
    rig.settings.setPersona("retired");
    EXPECT_EQ(rig.model.personaIndex(), -1);
}
