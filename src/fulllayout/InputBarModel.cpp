/*
 * Derives what the message bar shows from the voice listener, the speech manager and the AI
 * client, keeping no copy of their state. Changes in any of the three are funnelled into one
 * signal, upon which the bar's properties are read afresh. User actions go the other way, straight
 * to the controller. The getters fall back to empty or false values without a controller, while
 * the actions need one to be set.
 */
#include "fulllayout/InputBarModel.h"

#include "ai/NaliaAIClient.h"
#include "controller/NaliaController.h"
#include "ui/AppShortcuts.h"
#include "voice/SpeechManager.h"

InputBarModel::InputBarModel(QObject *parent)
    : ControllerViewModel(parent) {
}

InputBarModel::InputBarModel(NaliaController &controller, QObject *parent)
    : InputBarModel(parent) {
    setController(&controller);
}

// One shared signal is enough because the properties depend on one another: hands-free, for
// example, also alters the push-to-talk symbol and the placeholder.
void InputBarModel::bind(NaliaController &controller) {
    for (const auto signal : {&VoiceListener::isListeningChanged, &VoiceListener::handsFreeChanged,
                              &VoiceListener::recognizedTranscriptChanged})
        connect(controller.speech()->listener(), signal, this, &InputBarModel::changed);
    connect(controller.speech(), &SpeechManager::isPreparingVoiceChanged, this,
            &InputBarModel::changed);
    connect(controller.ai(), &NaliaAIClient::isGeneratingChanged, this, &InputBarModel::changed);
}

bool InputBarModel::listening() const {
    if (!controller())
        return {};
    return controller()->speech()->listener()->isListening();
}

bool InputBarModel::handsFree() const {
    if (!controller())
        return {};
    return controller()->speech()->listener()->handsFree();
}

// Live mode also uses the microphone, so listening alone does not tell push-to-talk apart.
bool InputBarModel::pushToTalkListening() const {
    return listening() && !handsFree();
}

QString InputBarModel::pushToTalkSymbol() const {
    return pushToTalkListening() ? QStringLiteral("waveform") : QStringLiteral("mic.fill");
}

QString InputBarModel::hint() {
    return QStringLiteral("Ask Nalia to play music, take a note, open apps… (%1 to talk · %2 Hey "
                          "Nalia)")
        .arg(AppShortcuts::text(AppShortcuts::TalkKey), AppShortcuts::text(AppShortcuts::WakeWord));
}

// The transcript replaces the hint only during push-to-talk; in live mode the hint stays although
// the microphone listens.
QString InputBarModel::placeholder() const {
    if (!controller())
        return {};
    if (!pushToTalkListening())
        return hint();
    const QString transcript = controller()->speech()->listener()->recognizedTranscript();
    return transcript.isEmpty() ? QStringLiteral("Listening… speak now") : transcript;
}

// Covers the stretch from generating the reply to preparing its voice, so the mark stays on while
// either is under way.
bool InputBarModel::busy() const {
    if (!controller())
        return {};
    return controller()->ai()->isGenerating() || controller()->speech()->isPreparingVoice();
}

QString InputBarModel::liveText() const {
    return handsFree() ? QStringLiteral("Live") : QStringLiteral("Go live");
}

// Listening is tested first and therefore wins over focus: a focused field glows at 0.5 while the
// microphone is on.
double InputBarModel::glowAmount(bool focused) const {
    if (listening())
        return 0.5;
    return focused ? 0.25 : 0;
}

double InputBarModel::sendOpacity(const QString &text) {
    return text.trimmed().isEmpty() ? 0.55 : 1.0;
}

// The empty result is meant to be assigned to the field, which clears it whatever the controller
// did with the text.
QString InputBarModel::submit(const QString &text) {
    controller()->send(text);
    return {};
}

void InputBarModel::pushToTalk() {
    controller()->pushToTalk();
}

void InputBarModel::toggleLive() {
    controller()->toggleLive();
}
