/*
 * Checks the model behind the character menu against a real store, with frames painted into a
 * temporary art bundle and a clock that stands still. The rig wires art, store and model together,
 * and the tests act through the model and read the outcome back from the store, the preferences
 * and the model's own texts. Which expressions are offered depends on the art painted, which is
 * why the rig paints before it selects a character.
 */
#include "../characters/ArtFixture.h"
#include "characters/CharacterArt.h"
#include "characters/CharacterStore.h"
#include "characters/NaliaCharacter.h"
#include "fulllayout/CharacterSwitcherModel.h"
#include "platform/Preferences.h"
#include "support/QtPrinters.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The default character with art for neutral and surprised; Leo with none.
struct SwitcherRig {
    // The order of these members matters: the art reads the fixture's folder, the store takes the
    // art, and the model takes both, so each must be built after what it refers to.
    ArtFixture fixture;
    CharacterArt art{{fixture.bundleDir()}};
    CharacterStore store{art};
    CharacterSwitcherModel model{store, art};
    QDateTime now = QDateTime(QDate(2026, 5, 1), QTime(9, 0));

    SwitcherRig() {
        const NaliaCharacter &first = NaliaCharacter::all().at(0);
        for (const FaceExpression expression : {FaceExpression::neutral, FaceExpression::surprised})
            fixture.paintFrames(CharacterArt::expressionPrefix(first, expression), {0});
        // The clock captures this rig, so the rig must stay where it was built for as long as the
        // store may ask the time.
        store.setClock([this] { return now; });
        store.setSelectedID(first.id);
    }
    QVariantMap row(int index) const { return model.characters().at(index).toMap(); }
};

// Gives -1 when no default name matches, which the caller must rule out before using it as an
// index.
int leoRow() {
    const QList<NaliaCharacter> &all = NaliaCharacter::all();
    for (int i = 0; i < all.size(); ++i)
        if (all.at(i).defaultName == "Leo")
            return i;
    return -1;
}

} // namespace

TEST(CharacterSwitcher, AnExpressionLocksForAnHourAndAutoHandsTheFaceBack) {
    SwitcherRig rig;
    EXPECT_EQ(rig.model.expressions(), QStringList({"🙂  Neutral", "😮  Surprised"}));
    EXPECT_EQ(rig.model.autoSymbol(), "checkmark");
    EXPECT_EQ(rig.model.emoji(), "");

    rig.store.show(FaceExpression::neutral, 5); // a passing reaction is not shown
    EXPECT_EQ(rig.model.emoji(), "");

    rig.model.chooseExpression(1);
    EXPECT_TRUE(rig.store.manualLock());
    EXPECT_EQ(rig.store.expression(), FaceExpression::surprised);
    // With the clock fixed at 9:00, the lock must end at exactly 10:00.
    EXPECT_EQ(rig.store.expressionUntil(), rig.now.addSecs(3600));
    EXPECT_EQ(rig.model.emoji(), "😮");
    EXPECT_EQ(rig.model.autoSymbol(), "circle");

    rig.model.chooseAuto();
    EXPECT_FALSE(rig.store.manualLock());
    EXPECT_EQ(rig.store.expression(), std::nullopt);
    // Auto moves the expiry into the far past, more than a century back, so no later reading of
    // the clock can find the old lock still running.
    EXPECT_LT(rig.store.expressionUntil(), rig.now.addYears(-100));
    EXPECT_EQ(rig.model.emoji(), "");
    EXPECT_EQ(rig.model.autoSymbol(), "checkmark");
}

TEST(CharacterSwitcher, ChoosingLeoSavesItClearsTheExpressionAndEmptiesItsExpressionList) {
    SwitcherRig rig;
    const int leo = leoRow();
    ASSERT_GE(leo, 0);
    // The blanks around the name are there to be trimmed: the label and the name below must read
    // "Leonardo".
    rig.store.setCustomName(NaliaCharacter::all().at(leo).id, "  Leonardo ");
    EXPECT_EQ(rig.row(0)["symbol"], "checkmark.circle.fill");
    EXPECT_EQ(rig.row(leo)["symbol"], "person.circle");
    EXPECT_EQ(rig.row(leo)["label"].toString(),
              "Leonardo — " + NaliaCharacter::all().at(leo).tagline);

    // Locks an expression first, so that the checks after the switch prove that choosing a
    // character releases it.
    rig.model.chooseExpression(0);
    QSignalSpy changed(&rig.model, &CharacterSwitcherModel::changed);
    rig.model.chooseCharacter(leo);
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(rig.model.name(), "Leonardo");
    EXPECT_EQ(Preferences::standard().stringValue("nalia.character.id"),
              NaliaCharacter::all().at(leo).id);
    EXPECT_FALSE(rig.store.manualLock());
    EXPECT_EQ(rig.model.emoji(), "");
    EXPECT_EQ(rig.row(leo)["symbol"], "checkmark.circle.fill");
    EXPECT_TRUE(rig.model.expressions().isEmpty()) << "Leo has no art here";

    // Choosing the selected character again still clears a locked expression.
    rig.store.pickExpression(FaceExpression::neutral);
    rig.model.chooseCharacter(leo);
    EXPECT_FALSE(rig.store.manualLock());
    // A row outside the list must be ignored, leaving Leo selected.
    rig.model.chooseCharacter(99);
    EXPECT_EQ(rig.store.selectedID(), NaliaCharacter::all().at(leo).id);
}
