/*
 * Renders whole stage snapshots and checks them by comparing images or by sampling one backdrop
 * pixel. Openness arrives as text, is parsed and limited, and then selects a mouth frame. Colours
 * come from the shared settings and preferences, so the backdrop test changes those step by step
 * and renders again after each change. Its steps build on one another and have to stay in order.
 */
#include "characters/StageSnapshot.h"
#include "CharacterTesting.h"
#include "characters/StageSceneBuilder.h"
#include "core/NaliaSettings.h"
#include "core/UserDefaults.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QImage snapshot(const QString &openness) {
    return StageSnapshot::render(StageSnapshot::opennessFromText(openness), false);
}

// The backdrop at the middle of the left edge, where neither the figure nor the vignette reach.
QColor backdropColour() {
    const QImage image = StageSnapshot::render(1, false);
    return image.pixelColor(16, image.height() / 2);
}

// ASSERT needs a function that returns void, and it leaves this helper only: the calling test goes
// on after a refused field.
void setSetting(const QString &field, const QVariant &value) {
    ASSERT_TRUE(NaliaSettings::shared().setField(field, value)) << field.toStdString();
}

} // namespace

// Finite numbers are clamped to 0 to 3, so 7.5 gives 3 and -2 gives 0. Text with spaces,
// hexadecimal, overflow such as 1e999, and infinities are unreadable and give 1, not a limit.
TEST(StageSnapshot, OpennessReadsAsAClampedNumberElseOne) {
    const QList<std::pair<QString, double>> cases = {
        {"0.6", 0.6}, {"2.9", 2.9}, {"3", 3},   {"7.5", 3}, {"-2", 0},   {" 0.4", 1},  {"0.4 ", 1},
        {"abc", 1},   {"", 1},      {"nan", 1}, {"inf", 1}, {"-inf", 1}, {"1e999", 1}, {"0x10", 1},
    };
    for (const auto &[text, openness] : cases)
        EXPECT_DOUBLE_EQ(StageSnapshot::opennessFromText(text), openness) << text.toStdString();
}

TEST(StageSnapshot, UnreadableOpennessDrawsLikeOneAndEachMouthFrameDiffers) {
    const QImage one = snapshot("1");
    EXPECT_TRUE(snapshot("abc") == one);
    const QList<QImage> frames = {snapshot("0"), one, snapshot("2"), snapshot("3")};
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b)
            EXPECT_FALSE(frames[a] == frames[b]) << a << " and " << b;
    }
    // The fraction is dropped, not rounded: 2.9 still shows frame 2.
    EXPECT_TRUE(snapshot("2.9") == frames[2]);
}

TEST(StageSnapshot, BackdropColoursFollowTheSettings) {
    // A fresh user sees the default character's own colours, reds whatever the theme.
    setSetting("theme", "Ocean");
    const QColor own = backdropColour();
    // The margin of 40 asks for a clearly red or blue pixel and leaves room for shading.
    EXPECT_GT(own.red(), own.blue() + 40);

    // With the arcade switch off the default character stands on the chosen theme.
    prefs().setBool(UserDefaults::arcadeKey, false);
    const QColor ocean = backdropColour();
    EXPECT_GT(ocean.blue(), ocean.red() + 40);

    QTemporaryDir folder;
    QImage blue(64, 48, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(folder.filePath("blue.png")));
    setSetting("theme", "Photo");
    setSetting("photoPath", folder.filePath("blue.png"));
    // The photo must show through in both looks; the limits allow a slight tint over pure blue.
    for (const char *appearance : {"dark", "light"}) {
        SCOPED_TRACE(appearance);
        setSetting("appearance", appearance);
        const QColor photo = backdropColour();
        EXPECT_LT(photo.red(), 20);
        EXPECT_LT(photo.green(), 20);
        EXPECT_GT(photo.blue(), 200);
    }
}
