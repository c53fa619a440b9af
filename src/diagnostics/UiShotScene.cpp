/*
 * Turns the mode word into a scene description and applies that description to the running
 * controller. Parsing changes nothing outside the returned struct; the changes to the application
 * happen in stage, which runs once the main window is up. Staging does not finish when stage
 * returns, because the settings panel follows from a timer, so the caller has to keep the event
 * loop running before it takes a picture.
 */
#include "diagnostics/UiShotScene.h"

#include "automation/MacTaskCenter.h"
#include "automation/MusicCenter.h"
#include "core/ChatMessage.h"
#include "core/UserDefaults.h"
#include "platform/PlatformWords.h"
#include "voice/SpeechManager.h"

#include <QTimer>

using namespace std::chrono_literals;

namespace {

using LiveState = NaliaController::LiveState;
using SidePanel = NaliaController::SidePanel;

const QString trackTitle = QStringLiteral("Midnight Espresso");
const QString artistName = QStringLiteral("Nalia Lo-Fi Studio");

// The last part of the mode between colons, empty parts left out; empty when none.
QString lastPart(const QString &mode) {
    // Without a colon the whole word is the last part: "live" gives "live", "live:thinking" gives
    // "thinking", and ":" gives an empty string.
    const QStringList parts = mode.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.last();
}

LiveState liveStateNamed(const QString &name) {
    if (name == QLatin1String("speaking"))
        return LiveState::Speaking;
    if (name == QLatin1String("thinking"))
        return LiveState::Thinking;
    // Catches unknown names too, including the bare word "live", which lastPart hands over
    // unchanged.
    return LiveState::Listening;
}

} // namespace

UiShotScene UiShotScene::forMode(const QString &mode) {
    UiShotScene scene;
    // Settings and live match by prefix because a part may follow the colon; the other words must
    // match exactly, so "mini:x" gives the base scene. The colon is tested first because
    // lastPart("settings") would answer "settings" as the tab.
    if (mode.startsWith(QLatin1String("settings")))
        scene.settingsTab =
            mode.contains(QLatin1Char(':')) ? lastPart(mode) : QStringLiteral("general");
    else if (mode == QLatin1String("tasks"))
        scene.panel = SidePanel::Tasks;
    else if (mode == QLatin1String("notes"))
        scene.panel = SidePanel::Notes;
    else if (mode == QLatin1String("history")) {
        scene.sampleChat = true;
        scene.panel = SidePanel::History;
    } else if (mode.startsWith(QLatin1String("live")))
        scene.live = liveStateNamed(lastPart(mode));
    else if (mode == QLatin1String("wide"))
        scene.wide = true;
    else if (mode == QLatin1String("mini"))
        scene.mini = true;
    return scene;
}

QString UiShotScene::modeOf(const QStringList &values) {
    if (qEnvironmentVariableIsSet("NALIA_UISHOT_MODE"))
        return qEnvironmentVariable("NALIA_UISHOT_MODE");
    // value() gives an empty string when the list holds the path alone, where at() would need the
    // second entry to exist.
    return values.value(1);
}

std::optional<bool> UiShotScene::lightAppearance() {
    if (!qEnvironmentVariableIsSet("NALIA_UISHOT_APPEARANCE"))
        return std::nullopt;
    // The comparison is case-sensitive, so "Light" counts as dark.
    return qEnvironmentVariable("NALIA_UISHOT_APPEARANCE") == QLatin1String("light");
}

void UiShotScene::stage(NaliaController &controller) const {
    SpeechManager &speech = *controller.speech();
    speech.setVoiceEnabled(false);
    controller.music()->showAsPlaying(trackTitle, artistName);
    controller.macTasks()->logTask(QStringLiteral("music.note.list"),
                                   QStringLiteral("Playing ") + trackTitle,
                                   QStringLiteral("Nalia Studio \u2022 Chill Lo-Fi"));
    // The tab is stored before the timer starts, so it is in place when the panel opens a second
    // later. The controller is the timer's context object: if it is destroyed first, the lambda
    // does not run on a dangling reference.
    if (settingsTab) {
        UserDefaults::setSettingsTab(*settingsTab);
        // The main view answers the settings panel by opening the settings window.
        QTimer::singleShot(1s, &controller,
                           [&controller] { controller.setPanel(SidePanel::Settings); });
    }
    if (sampleChat) {
        // Shown only: setting the open chat does not save it.
        controller.setMessages(
            controller.messages() +
            QList<ChatMessage>{
                ChatMessage::make(true,
                                  QStringLiteral("Hey Nalia, play chill lo-fi music and take a "
                                                 "note about our launch."),
                                  NaliaEmotion::confident),
                ChatMessage::make(false,
                                  PlatformWords::said(QStringLiteral(
                                      "I've got Midnight Espresso playing in the studio "
                                      "and saved your launch note right to Apple "
                                      "Notes!")),
                                  NaliaEmotion::happy)});
    }
    // Skipped for None, so a scene without a panel does not close one that is already open.
    if (panel != SidePanel::None)
        controller.setPanel(panel);
    if (live) {
        controller.setDebugLiveState(*live);
        speech.diagnostics().showStagedVoice(
            QStringLiteral("Hey Nalia, play some chill music and take a note"), 0.55,
            *live == LiveState::Speaking ? 2 : 0, 0.6);
    }
    // The mini flag is not applied here; the caller switches the mini form on after staging, just
    // before it resizes the window.
    if (wide)
        controller.setStageMode(CameraStageMode::wideStage);
}
