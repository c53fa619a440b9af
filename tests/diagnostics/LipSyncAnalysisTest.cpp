#include "diagnostics/LipSyncAnalysis.h"
#include "../characters/ArtFixture.h"
#include "characters/CharacterArt.h"
#include "characters/NaliaCharacter.h"
#include "support/QtPrinters.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

const QString artLine = QStringLiteral("   all 5 characters \u00d7 11 expressions: static combos=");

QString survey(CharacterArt &art) {
    QString lines;
    for (const NaliaCharacter &character : NaliaCharacter::all())
        lines += LipSyncAnalysis::substitutesLine(art, character);
    return lines;
}

// The static list when every combination of the generated art stands still.
QString allStatic() {
    QStringList items;
    for (const NaliaCharacter &character : NaliaCharacter::all()) {
        for (const FaceExpression expression : FaceExpression::allCases())
            items.append(
                character.id + u'/' + expression.rawValue() + u'\u2192' +
                CharacterArt::shared().talkingExpression(character.id, expression).rawValue());
    }
    return items.join(", ");
}

} // namespace

// The program's own generated art, whose still mouths the README lists.
TEST(LipSyncAnalysis, RecordingsOverTheGeneratedArt) {
    // Decimal marks stay full stops in a locale that writes commas.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        QList<int> recording;
        QString expected;
    };
    const QList<Case> cases = {
        {{}, "mouth: NO AUDIO (engine unavailable)\n"},
        {{0, 0, 1, 1, 1, 0},
         "mouth: 0.2s, mouth-frame changes=2, frames used=[0, 1]\n" + artLine +
             "none; longest unchanged image=0.10s (nalia/neutral)\n"},
        // One value: nothing can change, and no later tie replaces the first combination.
        {{2},
         "mouth: 0.0s, mouth-frame changes=0, frames used=[2]\n" + artLine + allStatic() +
             "; longest unchanged image=0.03s (nalia/neutral)\n"},
        // A value out of range is listed as it came and drawn as the nearest frame.
        {{7, 0, 7},
         "mouth: 0.1s, mouth-frame changes=2, frames used=[0, 7]\n" + artLine +
             "none; longest unchanged image=0.03s (nalia/neutral)\n"},
        // 425 values: the length of a recording cut at 14 seconds.
        {QList<int>(425, 0), "mouth: 14.0s, mouth-frame changes=0, frames used=[0]\n" + artLine +
                                 allStatic() +
                                 "; longest unchanged image=14.03s (nalia/neutral)\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LipSyncAnalysis::analyse(CharacterArt::shared(), "mouth", c.recording),
                  c.expected);
    QLocale::setDefault(QLocale::c());
}

TEST(LipSyncAnalysis, SurveyOfTheGeneratedArt) {
    EXPECT_EQ(survey(CharacterArt::shared()),
              "talking substitutes nalia: cry\u2192sad love\u2192happy\n"
              "talking substitutes bella: thinking\u2192neutral shy\u2192happy\n"
              "talking substitutes c2: laugh\u2192happy wink\u2192neutral\n"
              "talking substitutes c3: sad\u2192neutral surprised\u2192happy\n"
              "talking substitutes c4: angry\u2192neutral shy\u2192happy\n");
}

// Nalia's art set "c1" talks in every expression with frames 0 and 2 only; the others have none.
class LipSyncSparseArt : public testing::Test {
protected:
    void SetUp() override {
        for (const FaceExpression expression : FaceExpression::allCases())
            fixture.paintFrames(
                CharacterArt::expressionPrefix(NaliaCharacter::all().first(), expression), {0, 2});
    }

    ArtFixture fixture;
    CharacterArt art{{fixture.bundleDir()}};
};

TEST_F(LipSyncSparseArt, SurveyListsNeitherTalkingFacesNorNeutral) {
    const QString mute = "happy\u2192neutral laugh\u2192neutral angry\u2192neutral "
                         "wink\u2192neutral sad\u2192neutral cry\u2192neutral "
                         "surprised\u2192neutral thinking\u2192neutral shy\u2192neutral "
                         "love\u2192neutral\n";
    EXPECT_EQ(survey(art), "talking substitutes nalia: none\n"
                           "talking substitutes bella: " +
                               mute + "talking substitutes c2: " + mute +
                               "talking substitutes c3: " + mute +
                               "talking substitutes c4: " + mute);
}

// With frame 1 missing, frames 1 and 2 draw the same image: Nalia's mouth stands still, while
// the characters without any art keep the asked frame names, which differ.
TEST_F(LipSyncSparseArt, FramesThatDrawTheSameImageAreStatic) {
    QStringList statics;
    for (const FaceExpression expression : FaceExpression::allCases())
        statics.append("nalia/" + expression.rawValue() + u'\u2192' + expression.rawValue());
    EXPECT_EQ(LipSyncAnalysis::analyse(art, "sparse", {1, 2, 1, 2}),
              "sparse: 0.1s, mouth-frame changes=3, frames used=[1, 2]\n" + artLine +
                  statics.join(", ") + "; longest unchanged image=0.13s (nalia/neutral)\n");
}
