/*
 * Derives what the top bar shows from the controller, its AI client, speech manager, voice
 * listener and settings, and turns button presses into calls on them. Nothing is cached: each
 * getter reads the current state, and bind() connects the sources' signals to three of its own,
 * one for the status texts, one for the level effects and one for the buttons. A press therefore
 * changes the source, and the bar follows through the signal that comes back. A getter that reads
 * a new source needs that source's signal in bind(), or the view keeps the old value.
 */
#include "fulllayout/TopBarModel.h"

#include "ai/NaliaAIClient.h"
#include "controller/NaliaController.h"
#include "core/NaliaPersona.h"
#include "core/NaliaSettings.h"
#include "fulllayout/LayoutValues.h"
#include "platform/PlatformWords.h"
#include "ui/AppShortcuts.h"
#include "voice/SpeechManager.h"

namespace {

using SidePanel = NaliaController::SidePanel;

// The order of the rows in buttons(). The dock's key is not here because dockButton() delivers
// that button on its own.
const QStringList buttonOrder = {QStringLiteral("live"),    QStringLiteral("tasks"),
                                 QStringLiteral("notes"),   QStringLiteral("stage"),
                                 QStringLiteral("voice"),   QStringLiteral("mini"),
                                 QStringLiteral("history"), QStringLiteral("settings")};

QVariantMap buttonRow(const QString &key, const QString &symbol, bool active, const QString &help) {
    return {{QStringLiteral("key"), key},
            {QStringLiteral("symbol"), symbol},
            {QStringLiteral("active"), active},
            {QStringLiteral("help"), help}};
}

} // namespace

TopBarModel::TopBarModel(QObject *parent)
    : ControllerViewModel(parent) {
}

TopBarModel::TopBarModel(NaliaController &controller, QObject *parent)
    : TopBarModel(parent) {
    setController(&controller);
}

// The hands-free signal is connected twice, since it changes both the status label and the look of
// the live button.
void TopBarModel::bind(NaliaController &controller) {
    SpeechManager *speech = controller.speech();
    const NaliaAIClient *ai = controller.ai();
    // The loop works because these signals share one member pointer type; a signal with other
    // parameters needs its own connect().
    for (const auto signal : {&NaliaAIClient::apiKeyChanged, &NaliaAIClient::keySettledChanged,
                              &NaliaAIClient::connectionStatusTextChanged})
        connect(ai, signal, this, &TopBarModel::statusChanged);
    for (const auto signal :
         {&SpeechManager::isPreparingVoiceChanged, &SpeechManager::voiceStatusChanged})
        connect(speech, signal, this, &TopBarModel::statusChanged);
    for (const auto signal :
         {&VoiceListener::handsFreeChanged, &VoiceListener::wakeWordModeChanged,
          &VoiceListener::wakeWordDetectedChanged, &VoiceListener::micStatusChanged})
        connect(speech->listener(), signal, this, &TopBarModel::statusChanged);
    connect(&controller, &NaliaController::liveStateChanged, this, &TopBarModel::statusChanged);
    connect(controller.settings(), &NaliaSettings::personaChanged, this,
            &TopBarModel::statusChanged);
    connect(controller.settings(), &NaliaSettings::voiceNameChanged, this,
            &TopBarModel::statusChanged);
    // The level has its own signal, so a change of level makes the view read the glow and the
    // shadow again but not the texts or the buttons.
    LayoutValues::watchLevel(controller, this, [this] { Q_EMIT levelChanged(); });

    for (const auto signal :
         {&NaliaController::showLeftDockChanged, &NaliaController::panelChanged,
          &NaliaController::stageModeChanged, &NaliaController::miniModeChanged})
        connect(&controller, signal, this, &TopBarModel::buttonsChanged);
    connect(speech->listener(), &VoiceListener::handsFreeChanged, this,
            &TopBarModel::buttonsChanged);
    connect(speech, &SpeechManager::voiceEnabledChanged, this, &TopBarModel::buttonsChanged);
}

// Not while the stored key is still on its way: most who have one would see "OFFLINE" flash
// at every start.
bool TopBarModel::offline() const {
    if (!controller())
        return {};
    const NaliaAIClient *ai = controller()->ai();
    // An empty key counts as offline only once it is settled; until then this is false and the
    // label moves on to its other tests.
    return ai->keySettled() && ai->apiKey().isEmpty();
}

// The client's status text is the only sign of an error used here. It is matched by its beginning,
// letter case included, so whatever follows "AI error" is free to vary.
bool TopBarModel::aiError() const {
    if (!controller())
        return {};
    return controller()->ai()->connectionStatusText().startsWith(QLatin1String("AI error"));
}

// The first test that holds wins, so a hands-free call without a key reads "OFFLINE", and
// hands-free hides the wake word mode. The key is tested before the error here, the reverse of
// idleSubtitle(): with both, this label says "OFFLINE" while the subtitle can show the error's
// text.
QString TopBarModel::liveLabel() const {
    if (!controller())
        return {};
    if (offline())
        return QStringLiteral("OFFLINE");
    if (aiError())
        return QStringLiteral("ERROR");
    if (controller()->speech()->listener()->handsFree())
        return QStringLiteral("LIVE CALL");
    if (controller()->speech()->listener()->wakeWordMode())
        return QStringLiteral("HEY NALIA");
    return QStringLiteral("LIVE");
}

// Makes the first two tests of liveLabel() in the same order, so the colour fits the label.
// Without a controller both are false and the dot is green.
QColor TopBarModel::dotColor() const {
    if (offline())
        return offlineOrange;
    if (aiError())
        return errorRed;
    return liveGreen;
}

// What she is doing now comes first. Only the idle state leaves the switch, so microphone
// messages, errors and the missing key's hint wait until she is idle.
QString TopBarModel::subtitle() const {
    if (!controller())
        return {};
    SpeechManager *speech = controller()->speech();
    switch (controller()->liveState()) {
    case NaliaController::LiveState::Speaking:
        return QStringLiteral("Speaking");
    case NaliaController::LiveState::Thinking:
        // Preparing the voice is shown as part of thinking, with its own text so that the wait is
        // explained.
        return speech->isPreparingVoice() ? QStringLiteral("Finding her voice…")
                                          : QStringLiteral("Thinking…");
    case NaliaController::LiveState::Listening:
        return speech->listener()->wakeWordDetected() ? QStringLiteral("Heard 'Nalia' — listening…")
                                                      : QStringLiteral("Listening…");
    case NaliaController::LiveState::Idle:
        break;
    }
    return idleSubtitle();
}

// The error is tested before the key: without a key an AI error still shows its text.
QString TopBarModel::idleSubtitle() const {
    if (!controller())
        return {};
    SpeechManager *speech = controller()->speech();
    // A microphone message goes ahead of the error and key texts, but is held back during a
    // hands-free call.
    if (!speech->listener()->micStatus().isEmpty() && !speech->listener()->handsFree())
        return speech->listener()->micStatus();
    if (aiError())
        return controller()->ai()->connectionStatusText();
    if (offline())
        return QStringLiteral("Add an API key in settings");
    // With nothing to report, the line names the persona and the voice separately, as the stored
    // voice need not be the persona's own.
    return NaliaPersona::byID(controller()->settings()->persona()).name + QStringLiteral(" · ") +
           controller()->settings()->voiceName();
}

QString TopBarModel::identityHelp() const {
    if (!controller())
        return {};
    QString help = controller()->ai()->connectionStatusText();
    const QString voice = controller()->speech()->voiceStatus();
    // The line break is added only with a voice status, so the text does not end in an empty line.
    if (!voice.isEmpty())
        help += QLatin1Char('\n') + voice;
    return help;
}

QString TopBarModel::personaSymbol() const {
    if (!controller())
        return {};
    return NaliaPersona::byID(controller()->settings()->persona()).icon;
}

bool TopBarModel::wakeWordMode() const {
    if (!controller())
        return {};
    return controller()->speech()->listener()->wakeWordMode();
}

QString TopBarModel::wakeSymbol() const {
    return wakeWordMode() ? QStringLiteral("waveform.badge.mic") : QStringLiteral("mic.badge.plus");
}

// Scales with the level: 0 gives no glow, 0.5 gives 0.3 and 1 gives 0.6.
double TopBarModel::identityGlow() const {
    if (!controller())
        return {};
    return 0.6 * LayoutValues::level(*controller());
}

// Starts from a base of 6 and grows with the level, so 0.5 gives 6 + 5 = 11.
double TopBarModel::avatarShadowRadius() const {
    if (!controller())
        return {};
    return 6 + 10 * LayoutValues::level(*controller());
}

// The shadow keeps 0.6 at level 0 and reaches full opacity, 1.0, at level 1.
double TopBarModel::avatarShadowOpacity() const {
    if (!controller())
        return {};
    return 0.6 + 0.4 * LayoutValues::level(*controller());
}

// Builds one button's row from the current state. The last return stands without a test, so it
// serves "settings" and any key not matched above. Without a controller the map is empty.
QVariantMap TopBarModel::button(const QString &key) const {
    if (!controller())
        return {};
    SpeechManager *speech = controller()->speech();
    // The tasks, notes, history and settings buttons all compare with this one value, so at most
    // one of them is active at a time.
    const SidePanel panel = controller()->panel();
    if (key == QLatin1String("dock"))
        return buttonRow(key, QStringLiteral("sidebar.left"), controller()->showLeftDock(),
                         PlatformWords::said(QStringLiteral(
                             "Toggle Mac Glass Widgets Dock (Music, Notes, System)")));
    if (key == QLatin1String("live")) {
        const bool live = speech->listener()->handsFree();
        return buttonRow(
            key, live ? QStringLiteral("waveform.circle.fill") : QStringLiteral("waveform.circle"),
            live,
            AppShortcuts::hint(QStringLiteral("Live call mode — continuous talk"),
                               AppShortcuts::Live));
    }
    if (key == QLatin1String("tasks"))
        return buttonRow(
            key, QStringLiteral("command"), panel == SidePanel::Tasks,
            AppShortcuts::hint(PlatformWords::said(QStringLiteral("Mac Command Center & Tasks")),
                               AppShortcuts::CommandCenter));
    if (key == QLatin1String("notes"))
        return buttonRow(key, QStringLiteral("note.text"), panel == SidePanel::Notes,
                         AppShortcuts::hint(PlatformWords::said(
                                                QStringLiteral("Glass Notes Studio & Apple Notes")),
                                            AppShortcuts::NotesStudio));
    if (key == QLatin1String("stage")) {
        // It names the framing a tap switches to, and never shows as active.
        const bool closeup = controller()->stageMode() == CameraStageMode::closeup;
        return buttonRow(key,
                         closeup ? QStringLiteral("rectangle.expand.vertical")
                                 : QStringLiteral("person.crop.circle"),
                         false,
                         closeup ? QStringLiteral("Wide stage") : QStringLiteral("Close-up"));
    }
    // Symbol and flag both show the present state, unlike the stage button, which shows what a tap
    // would bring.
    if (key == QLatin1String("voice"))
        return buttonRow(key,
                         speech->voiceEnabled() ? QStringLiteral("speaker.wave.2.fill")
                                                : QStringLiteral("speaker.slash.fill"),
                         speech->voiceEnabled(), QStringLiteral("Mute / unmute voice"));
    if (key == QLatin1String("mini"))
        return buttonRow(
            key, QStringLiteral("pip"), controller()->miniMode(),
            AppShortcuts::hint(QStringLiteral("Mini floating mode"), AppShortcuts::Mini));
    if (key == QLatin1String("history"))
        return buttonRow(
            key, QStringLiteral("clock.arrow.circlepath"), panel == SidePanel::History,
            AppShortcuts::hint(QStringLiteral("History & search"), AppShortcuts::SearchHistory));
    return buttonRow(
        key, QStringLiteral("slider.horizontal.3"), panel == SidePanel::Settings,
        AppShortcuts::hint(QStringLiteral("Settings & appearance"), AppShortcuts::Settings));
}

QVariantMap TopBarModel::dockButton() const {
    return button(QStringLiteral("dock"));
}

// Without a controller this still gives one entry per key, each an empty map.
QVariantList TopBarModel::buttons() const {
    QVariantList rows;
    for (const QString &key : buttonOrder)
        rows.append(button(key));
    return rows;
}

// Takes the same keys as button() and needs a controller. It emits nothing itself: the buttons
// change through the signals connected in bind(). A key that matches no branch does nothing.
void TopBarModel::press(const QString &key) {
    NaliaController &c = *controller();
    SpeechManager *speech = c.speech();
    if (key == QLatin1String("dock")) {
        c.setShowLeftDock(!c.showLeftDock());
    } else if (key == QLatin1String("live")) {
        c.toggleLive();
    } else if (key == QLatin1String("tasks")) {
        c.togglePanel(SidePanel::Tasks);
    } else if (key == QLatin1String("notes")) {
        c.togglePanel(SidePanel::Notes);
    } else if (key == QLatin1String("stage")) {
        // Switches between two framings; any mode other than the close-up leads to the close-up.
        c.setStageMode(c.stageMode() == CameraStageMode::closeup ? CameraStageMode::wideStage
                                                                 : CameraStageMode::closeup);
    } else if (key == QLatin1String("voice")) {
        speech->setVoiceEnabled(!speech->voiceEnabled());
        // Read again after the switch, so this is the new state: muting also ends what is being
        // spoken, while unmuting starts nothing here.
        if (!speech->voiceEnabled())
            speech->stopSpeaking();
    } else if (key == QLatin1String("mini")) {
        c.toggleMini();
    } else if (key == QLatin1String("history")) {
        c.togglePanel(SidePanel::History);
    } else if (key == QLatin1String("settings")) {
        c.togglePanel(SidePanel::Settings);
    }
}

void TopBarModel::toggleWakeWord() {
    controller()->toggleWakeWord();
}
