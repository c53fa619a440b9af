/*
 * Derives which parts of the full layout are shown, their texts and the space they take from the
 * controller, its voice services and its reminders. Results are not stored: getters read the live
 * objects, and bind groups the change signals into accent, level, status and arrangement
 * notifications that make views read again. A getter that comes to depend on another source
 * therefore needs that source's signal connected in bind.
 */
#include "fulllayout/FullLayoutModel.h"

#include "automation/ReminderCenter.h"
#include "controller/NaliaController.h"
#include "fulllayout/LayoutValues.h"
#include "fulllayout/SettingsPanelModel.h"
#include "voice/SpeechManager.h"

FullLayoutModel::FullLayoutModel(QObject *parent)
    : ControllerViewModel(parent) {
}

FullLayoutModel::FullLayoutModel(NaliaController &controller, QObject *parent)
    : FullLayoutModel(parent) {
    setController(&controller);
}

void FullLayoutModel::bind(NaliaController &controller) {
    LayoutValues::watchAccent(controller, this, [this] { Q_EMIT accentChanged(); });
    LayoutValues::watchLevel(controller, this, [this] { Q_EMIT levelChanged(); });
    SpeechManager *speech = controller.speech();
    const VoiceListener *listener = speech->listener();
    // A braced list must hold signals of a single type, so the listener, the speech manager and
    // the controller each have their own loop.
    for (const auto signal :
         {&VoiceListener::wakeWordModeChanged, &VoiceListener::handsFreeChanged,
          &VoiceListener::wakeWordDetectedChanged, &VoiceListener::recognizedTranscriptChanged})
        connect(listener, signal, this, &FullLayoutModel::statusChanged);
    for (const auto signal :
         {&SpeechManager::voiceNoticeChanged, &SpeechManager::voiceEnabledChanged,
          &SpeechManager::voiceStatusChanged})
        connect(speech, signal, this, &FullLayoutModel::statusChanged);
    connect(controller.reminders(), &ReminderCenter::itemsChanged, this,
            &FullLayoutModel::statusChanged);
    for (const auto signal : {&NaliaController::showLeftDockChanged, &NaliaController::panelChanged,
                              &NaliaController::debugLiveStateChanged})
        connect(&controller, signal, this, &FullLayoutModel::arrangementChanged);
    // Hands-free is connected twice on purpose: statusChanged refreshes the wake banner, and this
    // one the live console.
    connect(listener, &VoiceListener::handsFreeChanged, this, &FullLayoutModel::arrangementChanged);
}

QColor FullLayoutModel::accent() const {
    if (!controller())
        return {};
    return LayoutValues::accent(*controller());
}

double FullLayoutModel::level() const {
    if (!controller())
        return {};
    return LayoutValues::level(*controller());
}

bool FullLayoutModel::wakeBannerShown() const {
    if (!controller())
        return {};
    const VoiceListener *listener = controller()->speech()->listener();
    // Hands-free hides the banner even while wake word mode stays on; the live console is shown
    // then.
    return listener->wakeWordMode() && !listener->handsFree();
}

bool FullLayoutModel::wakeWordHeard() const {
    if (!controller())
        return {};
    return controller()->speech()->listener()->wakeWordDetected();
}

QString FullLayoutModel::wakeBannerText() const {
    if (!controller())
        return {};
    // The text has three stages: the invitation until the wake word is heard, a prompt while the
    // transcript is still empty, then the transcript in quotation marks, such as “play music”.
    if (!wakeWordHeard())
        return QStringLiteral("Wake Word Active: Say \"Hey Nalia\" + command");
    const QString transcript = controller()->speech()->listener()->recognizedTranscript();
    if (transcript.isEmpty())
        return QStringLiteral("Heard 'Nalia' — speak your command…");
    return QStringLiteral("“") + transcript + QStringLiteral("”");
}

bool FullLayoutModel::reminderChipsShown() const {
    if (!controller())
        return {};
    return !controller()->reminders()->items().isEmpty();
}

bool FullLayoutModel::voiceNoticeShown() const {
    if (!controller())
        return {};
    const SpeechManager *speech = controller()->speech();
    // With the voice switched off the notice stays hidden, though voiceNotice() still returns its
    // text.
    return !speech->voiceNotice().isEmpty() && speech->voiceEnabled();
}

QString FullLayoutModel::voiceNotice() const {
    if (!controller())
        return {};
    return controller()->speech()->voiceNotice();
}

QString FullLayoutModel::voiceStatus() const {
    if (!controller())
        return {};
    return controller()->speech()->voiceStatus();
}

bool FullLayoutModel::dockShown() const {
    if (!controller())
        return {};
    return controller()->showLeftDock();
}

double FullLayoutModel::leadingSpace() const {
    // Needs no controller check of its own, since dockShown() is already false without one.
    return dockShown() ? dockSpace : 0;
}

double FullLayoutModel::trailingSpace() const {
    if (!controller())
        return {};
    // Every panel other than None reserves the same width.
    return controller()->panel() == NaliaController::SidePanel::None ? 0 : panelSpace;
}

bool FullLayoutModel::liveConsoleShown() const {
    if (!controller())
        return {};
    // Any debug state counts, even Listening, so a staged scene shows the console without
    // hands-free being on.
    return controller()->speech()->listener()->handsFree() || controller()->debugLiveState().has_value();
}

void FullLayoutModel::openVoiceDetails() {
    // First, because the panel takes its first tab when it is built, which toggling does.
    SettingsPanelModel::setInitialTab(SettingsTab::voice);
    controller()->togglePanel(NaliaController::SidePanel::Settings);
}
