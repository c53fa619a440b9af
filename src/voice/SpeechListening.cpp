/*
 * Joins the listening half of the voice to the speaking half. The constructor wires microphone,
 * recogniser and listener together and hands itself to the listener as its SpeakingSide. What the
 * listener asks about current speech, or wants stopped, is passed straight on to the
 * SpeechManager, so no speaking state is kept here. A heard wake word comes back as a signal and
 * sounds a short cue.
 */
#include "voice/SpeechListening.h"

#include "platform/AppPaths.h"
#include "platform/ClipPlayer.h"
#include "voice/SpeechManager.h"

#include <QFile>

namespace {

// Without the variable, or when its file cannot be opened, the grammar stays empty and the model
// is still built.
PocketSphinxDecoder::Model model(const QString &commands) {
    QString grammar;
    if (const QString path = qEnvironmentVariable(SpeechListening::grammarVariable);
        !path.isEmpty()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            grammar = QString::fromUtf8(file.readAll());
    }
    return {PocketSphinxDecoder::installedModelFolder(), grammar, commands};
}

} // namespace

// The listener takes references to the microphone and recogniser, so both must stay declared
// before it in the class.
SpeechListening::SpeechListening(SpeechManager &speech, VoiceListener::Clock clock)
    : QObject(&speech)
    , m_speech(speech)
    , m_recognizer(model(speech.commandGrammar()))
    , m_listener(m_mic, m_recognizer, *this, std::move(clock)) {
    connect(&m_listener, &VoiceListener::wakeHeard, this, &SpeechListening::playWakeCue);
}

// Defined here because the header only forward-declares ClipPlayer, and unique_ptr needs the full
// type to delete it.
SpeechListening::~SpeechListening() = default;

bool SpeechListening::isSpeaking() const {
    return m_speech.isSpeaking();
}

bool SpeechListening::isPreparingVoice() const {
    return m_speech.isPreparingVoice();
}

double SpeechListening::speechEndedAt() const {
    return m_speech.speechEndedAt();
}

bool SpeechListening::isWearingHeadphones() const {
    return SpeechManager::isWearingHeadphones();
}

void SpeechListening::stopSpeaking() {
    m_speech.stopSpeaking();
}

// The desktop's counterpart of the system sound "Tink"; diagnostics that must stay silent
// hear nothing.
void SpeechListening::playWakeCue() {
    if (m_speech.diagnostics().testMute())
        return;
    if (!m_cue) {
        m_cue = std::make_unique<ClipPlayer>();
        QFile sound(AppPaths::resourceDir() + QStringLiteral("/sounds/Tink.wav"));
        if (!sound.open(QIODevice::ReadOnly) || !m_cue->load(sound.readAll()))
            return;
    }
    m_cue->stop();
    m_cue->play();
}
