/*
 * Formats two slider values and a paragraph on the voice budget, and hands two voice actions to
 * the controller. The texts are built on each read and not kept, so a view has to be told when to
 * read again. Settings changes do that for the slider texts, while the budget text is announced
 * only when a controller is bound. Without a controller all three texts are empty.
 */
#include "fulllayout/PanelVoiceModel.h"

#include "controller/NaliaController.h"
#include "core/NaliaSettings.h"
#include "fulllayout/PanelFormats.h"
#include "platform/PlatformWords.h"
#include "voice/GeminiTTSService.h"
#include "voice/SpeechManager.h"
#include "voice/TTSQuota.h"

PanelVoiceModel::PanelVoiceModel(QObject *parent)
    : ControllerViewModel(parent) {
}

PanelVoiceModel::PanelVoiceModel(NaliaController &controller, QObject *parent)
    : PanelVoiceModel(parent) {
    setController(&controller);
}

void PanelVoiceModel::bind(NaliaController &controller) {
    connect(controller.settings(), &NaliaSettings::dataChanged, this,
            [this] { Q_EMIT settingsChanged(); });
    Q_EMIT settingsChanged();
    Q_EMIT budgetTextChanged();
}

QString PanelVoiceModel::speedText() const {
    if (!controller())
        return {};
    return PanelFormats::speed(controller()->settings()->data().speechRate);
}

QString PanelVoiceModel::silenceText() const {
    if (!controller())
        return {};
    return PanelFormats::seconds(controller()->settings()->data().silenceSeconds);
}

// The number of models is the size of GeminiTTSService::allModels, so the sentence follows that
// list. The parts that mention the Mac go through PlatformWords::said(); the system voice's name
// is set between them unchanged.
QString PanelVoiceModel::budgetText() const {
    if (!controller())
        return {};
    const QString systemVoice = controller()->speech()->systemVoiceName();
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
    controller()->speech()->speak(previewLine, NaliaEmotion::happy);
}

// The holds and the notice go before the replay, so the replay starts without them and a notice it
// raises itself is not wiped.
void PanelVoiceModel::retryGeminiVoice() {
    TTSQuota::clear();
    controller()->speech()->clearVoiceNotice();
    controller()->replay();
}
