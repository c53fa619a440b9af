#include "fulllayout/PanelVoiceModel.h"

#include "core/NaliaController.h"
#include "core/NaliaSettings.h"
#include "fulllayout/PanelFormats.h"
#include "voice/GeminiTTSService.h"
#include "voice/SpeechManager.h"
#include "voice/TTSQuota.h"

void PanelVoiceModel::attach(NaliaController &controller, QObject *context) {
    connect(controller.settings(), &NaliaSettings::dataChanged, context,
            [this] { Q_EMIT settingsChanged(); });
    Q_EMIT settingsChanged();
    Q_EMIT budgetTextChanged();
}

QString PanelVoiceModel::speedText() const {
    return PanelFormats::speed(settingsData().speechRate);
}

QString PanelVoiceModel::silenceText() const {
    return PanelFormats::seconds(settingsData().silenceSeconds);
}

QString PanelVoiceModel::budgetText() const {
    const QString systemVoice =
        controller() ? controller()->speech()->systemVoiceName() : QStringLiteral("default");
    return QStringLiteral("Google's free tier allows about 10 spoken replies per TTS model per "
                          "day. Nalia rotates across all ") +
           QString::number(GeminiTTSService::allModels.size()) +
           QStringLiteral(" Gemini voice models, caches every line she has already said, and "
                          "skips duplicates. When all are used up she switches to the best Mac "
                          "voice (") +
           systemVoice +
           QStringLiteral(") until the quota resets. For unlimited natural voice, enable billing "
                          "on the Gemini API key. For a better Mac fallback, download a Premium "
                          "voice in System Settings ▸ Accessibility ▸ Spoken Content ▸ System "
                          "Voice ▸ Manage Voices.");
}

void PanelVoiceModel::preview() {
    if (controller())
        controller()->speech()->speak(previewLine, NaliaEmotion::happy);
}

void PanelVoiceModel::retryGeminiVoice() {
    if (!controller())
        return;
    TTSQuota::clear();
    controller()->speech()->clearVoiceNotice();
    controller()->replay();
}
