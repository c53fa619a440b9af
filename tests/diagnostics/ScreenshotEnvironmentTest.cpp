/*
 * Tests how environment variables for screenshots reach the character store and the window parts.
 * Each case sets its variables through a scoped guard, builds a fresh store or window model,
 * checks that the object has not read them by itself, and then calls ScreenshotEnvironment. The
 * two blocks of the first test share the stored preferences: the character selected in the first
 * is the one the second block's store starts with.
 */
#include "diagnostics/ScreenshotEnvironment.h"
#include "app/MainWindowModel.h"
#include "characters/ArtFixture.h"
#include "characters/CharacterArt.h"
#include "characters/CharacterStore.h"
#include "characters/CharacterTesting.h"
#include "characters/WakeWord.h"
#include "controller/NaliaController.h"

#include <gtest/gtest.h>

namespace {

// Sets environment variables for one scope.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(QList<std::pair<const char *, QByteArray>> values)
        : m_values(std::move(values)) {
        for (const auto &[name, value] : m_values)
            qputenv(name, value);
    }
    // Unsets the variables instead of restoring them, so a value set before the scope is gone
    // after it.
    ~ScopedEnvironment() {
        for (const auto &[name, value] : m_values)
            qunsetenv(name);
    }

private:
    QList<std::pair<const char *, QByteArray>> m_values;
};

class ScreenshotEnvironmentTest : public testing::Test {
protected:
    // The choice of character is kept in the preferences, so a test must not start from one an
    // earlier test made.
    void SetUp() override { forgetStoredCharacter(); }

    ArtFixture fixture;
    CharacterArt art{{fixture.bundleDir()}};
};

} // namespace

TEST_F(ScreenshotEnvironmentTest, TheCharacterIsSelectedAndTheFaceLocked) {
    prefs().setString(idKey, "c3");
    {
        const ScopedEnvironment env({{"NALIA_UISHOT_CHAR", "c2"}, {"NALIA_UISHOT_EXPR", "wink"}});
        CharacterStore store(art);
        EXPECT_EQ(store.selectedID(), "c3") << "a store keeps the stored choice until told";
        ScreenshotEnvironment::applyToCharacters(store);
        EXPECT_EQ(store.selectedID(), "c2");
        EXPECT_EQ(prefs().stringValue(idKey), "c2") << "a full change of selection";
        EXPECT_EQ(WakeWord::name(), "Leo") << "the wake word follows the shown character";
        EXPECT_EQ(store.expression(), wink);
        EXPECT_TRUE(store.manualLock());
        EXPECT_EQ(store.expressionUntil().date().year(), 1) << "with no end";
        // The date in year 1 stands for a lock without an end, so even a year from now a happy
        // emotion gives way to the locked wink.
        EXPECT_EQ(store.effective(NaliaEmotion::happy, QDateTime::currentDateTime().addYears(1)),
                  wink);
    }
    {
        const ScopedEnvironment env(
            QList<std::pair<const char *, QByteArray>>{{"NALIA_UISHOT_EXPR", "Wink"}});
        CharacterStore store(art);
        ScreenshotEnvironment::applyToCharacters(store);
        EXPECT_EQ(store.selectedID(), "c2") << "no character asked for";
        EXPECT_EQ(store.expression(), std::nullopt) << "only an exact case name counts";
        EXPECT_FALSE(store.manualLock());
    }
}

TEST_F(ScreenshotEnvironmentTest, TheSidebarAndTheCarouselShowOnlyForOne) {
    struct Case {
        QByteArray sidebar, carousel;
        bool sidebarShown, carouselShown;
    };
    // Only the exact text "1" turns a part on. In the third row "yes" leaves the sidebar off while
    // the carousel still shows, so each part follows its own variable.
    const QList<Case> cases = {{"1", "1", true, true},
                               {"1", "0", true, false},
                               {"yes", "1", false, true},
                               {"", "", false, false}};
    for (const Case &c : cases) {
        const ScopedEnvironment env(
            {{"NALIA_UISHOT_SIDEBAR", c.sidebar}, {"NALIA_UISHOT_CAROUSEL", c.carousel}});
        MainWindowModel frame(NaliaController::shared(), {QStringLiteral("nalia")});
        EXPECT_FALSE(frame.sidebarShown() || frame.carouselShown()) << "the model reads nothing";
        const ScreenshotEnvironment::WindowParts parts = ScreenshotEnvironment::windowParts();
        EXPECT_EQ(parts.sidebar, c.sidebarShown) << c.sidebar.constData();
        EXPECT_EQ(parts.carousel, c.carouselShown) << c.carousel.constData();
    }
}
