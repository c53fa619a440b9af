/*
 * Tests the decisions behind a window capture without opening a window: which scene a mode word
 * and the environment give, which window to resize and which to capture. Scenes are plain values,
 * so small helpers build the expected ones from a default scene with one or two fields changed,
 * and the whole scenes are compared. The window choices work on lists of facts and answer with an
 * index into the list, or -1 for none.
 */
#include "diagnostics/UiShotScene.h"
#include "diagnostics/UiShot.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using LiveState = NaliaController::LiveState;
using SidePanel = NaliaController::SidePanel;

UiShotScene settingsOn(const QString &tab) {
    UiShotScene scene;
    scene.settingsTab = tab;
    return scene;
}

UiShotScene panel(SidePanel panel, bool sampleChat = false) {
    UiShotScene scene;
    scene.panel = panel;
    scene.sampleChat = sampleChat;
    return scene;
}

UiShotScene live(LiveState state) {
    UiShotScene scene;
    scene.live = state;
    return scene;
}

// Takes a pointer to the member, so one helper serves each yes-or-no field of the scene.
UiShotScene flag(bool UiShotScene::*field) {
    UiShotScene scene;
    scene.*field = true;
    return scene;
}

UiShot::WindowFacts window(const QString &title, QSize size, bool visible = true,
                           const QString &identifier = {}) {
    // The last value is canBeMain; a case that needs a popup clears it afterwards.
    return {identifier, title, size, visible, true};
}

} // namespace

TEST(UiShotScene, ModeWords) {
    // For settings and live the beginning of the word is enough, so "lively" is live, while "Mini"
    // and "tasks " match nothing and give the default scene. The tab is the last part between
    // colons that is not empty: "settings:voice::" gives "voice".
    const QList<std::pair<QString, UiShotScene>> cases = {
        {"", UiShotScene()},
        {"settings", settingsOn("general")},
        {"settings:voice", settingsOn("voice")},
        {"settings:", settingsOn("settings")}, // the only part that is not empty
        {"settingsvoice", settingsOn("general")},
        {"settings:voice::", settingsOn("voice")},
        {"tasks", panel(SidePanel::Tasks)},
        {"notes", panel(SidePanel::Notes)},
        {"history", panel(SidePanel::History, true)},
        {"live", live(LiveState::Listening)},
        {"live:listening", live(LiveState::Listening)},
        {"live:speaking", live(LiveState::Speaking)},
        {"live:thinking", live(LiveState::Thinking)},
        {"lively", live(LiveState::Listening)},
        {"wide", flag(&UiShotScene::wide)},
        {"mini", flag(&UiShotScene::mini)},
        {"Mini", UiShotScene()},
        {"tasks ", UiShotScene()},
    };
    for (const auto &[mode, scene] : cases)
        EXPECT_TRUE(UiShotScene::forMode(mode) == scene) << mode.toStdString();
}

TEST(UiShotScene, TheEnvironmentOverridesTheModeWordEvenWhenEmpty) {
    // A value left over from outside would win over the mode word, so it has to go first.
    qunsetenv("NALIA_UISHOT_MODE");
    EXPECT_EQ(UiShotScene::modeOf({"u.png", "mini"}), "mini");
    EXPECT_EQ(UiShotScene::modeOf({"u.png"}), "");
    qputenv("NALIA_UISHOT_MODE", "");
    EXPECT_EQ(UiShotScene::modeOf({"u.png", "mini"}), "");
    qputenv("NALIA_UISHOT_MODE", "tasks");
    EXPECT_EQ(UiShotScene::modeOf({"u.png", "mini"}), "tasks");
    qunsetenv("NALIA_UISHOT_MODE");
}

TEST(UiShotScene, OnlyTheExactWordLightGivesTheLightAppearance) {
    qunsetenv("NALIA_UISHOT_APPEARANCE");
    // Unset is not the same as false: without the variable there is no wish at all, while a set
    // value other than "light", even an empty one, gives false.
    EXPECT_EQ(UiShotScene::lightAppearance(), std::nullopt);
    const QList<std::pair<QByteArray, bool>> cases = {
        {"light", true}, {"Light", false}, {"dark", false}, {"", false}};
    for (const auto &[value, light] : cases) {
        qputenv("NALIA_UISHOT_APPEARANCE", value);
        EXPECT_EQ(UiShotScene::lightAppearance(), light) << value.toStdString();
    }
    qunsetenv("NALIA_UISHOT_APPEARANCE");
}

TEST(UiShot, WindowToSize) {
    // The popup is large enough but cannot be a main window, and "narrow" fails because a width of
    // 300 is not above the limit. At 301 wide the third window passes, however low it is, hence
    // index 2.
    UiShot::WindowFacts popup = window("menu", {400, 400});
    popup.canBeMain = false;
    EXPECT_EQ(
        UiShot::windowToSize({popup, window("narrow", {300, 800}), window("Nalia", {301, 10})}), 2);
    EXPECT_EQ(UiShot::windowToSize({popup, window("narrow", {300, 800})}), -1);
}

TEST(UiShot, WindowToCapture) {
    const UiShot::WindowFacts main = window("Nalia", {1100, 760});
    const UiShot::WindowFacts mini = window("Nalia", {360, 520});
    const UiShot::WindowFacts tab = window("Voice", {560, 620});
    const UiShot::WindowFacts named = window("Preferences", {700, 700}, true, "settingsWindow");
    const UiShot::WindowFacts other = window("Notes", {500, 400});
    struct Case {
        QList<UiShot::WindowFacts> windows;
        QString mode;
        qsizetype target;
    };
    // A window must be visible and larger than 300 both ways, so 300 × 900 and 900 × 300 both drop
    // out. In the row where no window is known as the settings, 500 × 400 and 400 × 500 cover
    // 200000 pixels each, against 836000 for the main window, and the earlier of the two wins with
    // index 1.
    const QList<Case> cases = {
        {{main}, "", 0},
        {{mini}, "mini", 0}, // still larger than 300 × 300
        {{window("tiny", {300, 900}), window("flat", {900, 300})}, "", -1},
        {{window("hidden", {900, 900}, false), mini}, "", 1},
        {{main, tab}, "settings:voice", 1},
        {{main, tab}, "tasks", 0},
        {{main, named}, "settings", 1},
        {{main, window("General", {560, 620})}, "settings", 1},
        {{main, window("Nalia Settings", {560, 620})}, "settings", 1},
        // No window says it is the settings: the smallest, the first of equals.
        {{main, other, window("Notes 2", {400, 500})}, "settings", 1},
        {{mini, mini}, "", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UiShot::windowToCapture(c.windows, c.mode), c.target) << c.mode.toStdString();
}
