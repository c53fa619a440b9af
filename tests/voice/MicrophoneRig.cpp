#include "MicrophoneRig.h"

#include "SpokenAudio.h"
#include "characters/CharacterTesting.h"

MicrophoneRig::MicrophoneRig(const QString &modelFolder)
    : recognizer({modelFolder, SpokenAudio::testGrammar(), {}})
    , listener(mic, recognizer, speaker, [this] { return double(clock.nsecsElapsed()) / 1e9; }) {
    forgetStoredCharacter();
    clock.start();
    listener.setSilenceSeconds(0.8);
}

VoiceListener::TextHandler MicrophoneRig::send() {
    return [this](const QString &text) { sent.append(text); };
}
