// The listening member of the speech manager: it makes the listener and hands it the settings
// the controller copies in.
#include "voice/SpeechManager.h"

#include "voice/LipSync.h"
#include "voice/SpeechListening.h"

VoiceListener *SpeechManager::listener() {
    if (m_listening)
        return &m_listening->listener();
    m_listening = new SpeechListening(*this, &LipSync::mediaTime);
    VoiceListener &listener = m_listening->listener();
    listener.setBargeInEnabled(m_bargeInEnabled);
    listener.setSilenceSeconds(m_silenceSeconds);
    listener.setTranscriber(m_transcriber);
    connect(this, &SpeechManager::bargeInEnabledChanged, &listener,
            [this, &listener] { listener.setBargeInEnabled(m_bargeInEnabled); });
    connect(this, &SpeechManager::silenceSecondsChanged, &listener,
            [this, &listener] { listener.setSilenceSeconds(m_silenceSeconds); });
    return &listener;
}

void SpeechManager::setUtteranceTranscriber(UtteranceTranscriber *transcriber) {
    m_transcriber = transcriber;
    if (m_listening)
        listener()->setTranscriber(transcriber);
}
