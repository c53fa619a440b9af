#pragma once

#include "voice/MicCapture.h"
#include "voice/PocketSphinxRecognizer.h"
#include "voice/SpeakingSide.h"
#include "voice/VoiceListener.h"

#include <QObject>
#include <memory>

class ClipPlayer;
class SpeechManager;

// What the speech manager listens with: the microphone, the PocketSphinx recogniser, the
// listener and the wake cue. Made at the first use of a listening mode, so that a companion
// that never listens loads no speech model.
class SpeechListening : public QObject, private SpeakingSide {
    Q_OBJECT
public:
    // A JSGF grammar file named by this variable replaces the general language model (tests
    // recognise synthetic speech exactly with one).
    static constexpr char grammarVariable[] = "NALIA_SPEECH_GRAMMAR";

    SpeechListening(SpeechManager &speech, VoiceListener::Clock clock);
    ~SpeechListening() override;

    VoiceListener &listener() { return m_listener; }

private:
    bool isSpeaking() const override;
    bool isPreparingVoice() const override;
    double speechEndedAt() const override;
    bool isWearingHeadphones() const override;
    void stopSpeaking() override;
    void playWakeCue();

    SpeechManager &m_speech;
    MicCapture m_mic;
    PocketSphinxRecognizer m_recognizer;
    VoiceListener m_listener;
    std::unique_ptr<ClipPlayer> m_cue;
};
