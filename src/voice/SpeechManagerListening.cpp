// The listening members of the speech manager: they hand over to the listener and mirror its
// state in the manager's published properties.
#include "voice/SpeechManager.h"

#include "voice/LipSync.h"
#include "voice/SpeechListening.h"

VoiceListener &SpeechManager::listener() {
    if (m_listening)
        return m_listening->listener();
    m_listening = new SpeechListening(*this, &LipSync::mediaTime);
    VoiceListener &listener = m_listening->listener();
    listener.setBargeInEnabled(m_bargeInEnabled);
    listener.setSilenceSeconds(m_silenceSeconds);
    listener.setTranscriber(m_transcriber);
    connect(this, &SpeechManager::bargeInEnabledChanged, &listener,
            [this, &listener] { listener.setBargeInEnabled(m_bargeInEnabled); });
    connect(this, &SpeechManager::silenceSecondsChanged, &listener,
            [this, &listener] { listener.setSilenceSeconds(m_silenceSeconds); });
    // The speech chain clears the wait when a reply starts to play.
    connect(this, &SpeechManager::awaitingReplyChanged, &listener,
            [this, &listener] { listener.setAwaitingReply(m_awaitingReply); });
    connect(&listener, &VoiceListener::changed, this, [this, &listener] {
        setListening(listener.isListening());
        setRecognizedTranscript(listener.recognizedTranscript());
        setHandsFree(listener.handsFree());
        setWakeWordMode(listener.wakeWordMode());
        setWakeWordDetected(listener.wakeWordDetected());
        setMicLevel(listener.micLevel());
        setMicStatus(listener.micStatus());
        setAwaitingReply(listener.awaitingReply());
    });
    return listener;
}

void SpeechManager::toggleListening(TextHandler onComplete) {
    listener().toggleListening(std::move(onComplete));
}

void SpeechManager::startListening(TextHandler onComplete) {
    listener().startListening(std::move(onComplete));
}

void SpeechManager::stopListening() {
    if (m_listening)
        listener().stopListening();
}

void SpeechManager::startHandsFree(TextHandler onUtterance) {
    listener().startHandsFree(std::move(onUtterance));
}

void SpeechManager::stopHandsFree() {
    if (m_listening)
        listener().stopHandsFree();
}

void SpeechManager::startWakeWordMode(TextHandler onUtterance) {
    listener().startWakeWordMode(std::move(onUtterance));
}

void SpeechManager::stopWakeWordMode() {
    if (m_listening)
        listener().stopWakeWordMode();
}

void SpeechManager::setUtteranceTranscriber(UtteranceTranscriber *transcriber) {
    m_transcriber = transcriber;
    if (m_listening)
        listener().setTranscriber(transcriber);
}
