#include "fulllayout/FullLayoutModel.h"

#include "automation/ReminderCenter.h"
#include "controller/NaliaController.h"
#include "fulllayout/LayoutValues.h"
#include "fulllayout/SettingsPanelModel.h"
#include "voice/SpeechManager.h"

FullLayoutModel::FullLayoutModel(QObject *parent)
    : FullLayoutModel(NaliaController::shared(), parent) {
}

FullLayoutModel::FullLayoutModel(NaliaController &controller, QObject *parent)
    : QObject(parent)
    , m_controller(controller) {
    LayoutValues::watchAccent(controller, this, [this] { Q_EMIT accentChanged(); });
    LayoutValues::watchLevel(controller, this, [this] { Q_EMIT levelChanged(); });
    SpeechManager *speech = controller.speech();
    const VoiceListener *listener = speech->listener();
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
    connect(listener, &VoiceListener::handsFreeChanged, this, &FullLayoutModel::arrangementChanged);
}

QColor FullLayoutModel::accent() const {
    return LayoutValues::accent(m_controller);
}

double FullLayoutModel::level() const {
    return LayoutValues::level(m_controller);
}

bool FullLayoutModel::wakeBannerShown() const {
    const VoiceListener *listener = m_controller.speech()->listener();
    return listener->wakeWordMode() && !listener->handsFree();
}

bool FullLayoutModel::wakeWordHeard() const {
    return m_controller.speech()->listener()->wakeWordDetected();
}

QString FullLayoutModel::wakeBannerText() const {
    if (!wakeWordHeard())
        return QStringLiteral("Wake Word Active: Say \"Hey Nalia\" + command");
    const QString transcript = m_controller.speech()->listener()->recognizedTranscript();
    if (transcript.isEmpty())
        return QStringLiteral("Heard 'Nalia' — speak your command…");
    return QStringLiteral("“") + transcript + QStringLiteral("”");
}

bool FullLayoutModel::reminderChipsShown() const {
    return !m_controller.reminders()->items().isEmpty();
}

bool FullLayoutModel::voiceNoticeShown() const {
    const SpeechManager *speech = m_controller.speech();
    return !speech->voiceNotice().isEmpty() && speech->voiceEnabled();
}

QString FullLayoutModel::voiceNotice() const {
    return m_controller.speech()->voiceNotice();
}

QString FullLayoutModel::voiceStatus() const {
    return m_controller.speech()->voiceStatus();
}

bool FullLayoutModel::dockShown() const {
    return m_controller.showLeftDock();
}

double FullLayoutModel::leadingSpace() const {
    return dockShown() ? dockSpace : 0;
}

double FullLayoutModel::trailingSpace() const {
    return m_controller.panel() == NaliaController::SidePanel::None ? 0 : panelSpace;
}

bool FullLayoutModel::liveConsoleShown() const {
    return m_controller.speech()->listener()->handsFree() ||
           m_controller.debugLiveState().has_value();
}

void FullLayoutModel::openVoiceDetails() {
    // First, because the panel takes its first tab when it is built, which toggling does.
    SettingsPanelModel::setInitialTab(SettingsTab::voice);
    m_controller.togglePanel(NaliaController::SidePanel::Settings);
}
