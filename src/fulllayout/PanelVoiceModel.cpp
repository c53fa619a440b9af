#include "fulllayout/PanelVoiceModel.h"

#include "controller/NaliaController.h"
#include "core/NaliaSettings.h"
#include "fulllayout/PanelFormats.h"
#include "platform/PlatformWords.h"
#include "voice/GeminiTTSService.h"
#include "voice/SpeechManager.h"
#include "voice/TTSQuota.h"

PanelVoiceModel::PanelVoiceModel(QObject *parent)
    : PanelVoiceModel(NaliaController::shared(), parent) {
}

PanelVoiceModel::PanelVoiceModel(NaliaController &controller, QObject *parent)
    : QObject(parent)
    , m_controller(controller) {
    connect(controller.settings(), &NaliaSettings::dataChanged, this,
            [this] { Q_EMIT settingsChanged(); });
    Q_EMIT settingsChanged();
    Q_EMIT budgetTextChanged();
}

QString PanelVoiceModel::speedText() const {
    return PanelFormats::speed(m_controller.settings()->data().speechRate);
}

QString PanelVoiceModel::silenceText() const {
    return PanelFormats::seconds(m_controller.settings()->data().silenceSeconds);
}

QString PanelVoiceModel::budgetText() const {
    const QString systemVoice = m_controller.speech()->systemVoiceName();
    return QStringLiteral("Google's free tier allows about 10 spoken replies per TTS model per "
                          "day. Nalia rotates across all ") +
           QString::number(GeminiTTSService::allModels.size()) +
           PlatformWords::said(
               QStringLiteral(" Gemini voice models, caches every line she has already said, and "
                              "skips duplicates. When all are used up she switches to the best Mac "
                              "voice (")) +
           systemVoice +
           PlatformWords::said(QStringLiteral(
               ") until the quota resets. For unlimited natural voice, enable billing "
               "on the Gemini API key. For a better Mac fallback, download a Premium "
               "voice in System Settings ▸ Accessibility ▸ Spoken Content ▸ System "
               "Voice ▸ Manage Voices."));
}

void PanelVoiceModel::preview() {
    m_controller.speech()->speak(previewLine, NaliaEmotion::happy);
}

void PanelVoiceModel::retryGeminiVoice() {
    TTSQuota::clear();
    m_controller.speech()->clearVoiceNotice();
    m_controller.replay();
}
