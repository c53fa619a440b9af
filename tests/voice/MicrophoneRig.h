#pragma once

#include "ListeningRig.h"
#include "voice/MicCapture.h"
#include "voice/PocketSphinxRecognizer.h"

#include <QElapsedTimer>

// A listener on the real parts: the test desktop's virtual microphone captured by MicCapture,
// PocketSphinx with the test grammar, the loop on its own timer and the monotonic clock. The
// character stays silent and is the default one.
struct MicrophoneRig {
    QElapsedTimer clock;
    MicCapture mic;
    PocketSphinxRecognizer recognizer;
    double speechEnded = 0;
    ScriptedSpeaker speaker{speechEnded};
    VoiceListener listener;
    QStringList sent;

    // The installed model, or the one in `modelFolder`.
    explicit MicrophoneRig(
        const QString &modelFolder = PocketSphinxDecoder::installedModelFolder());

    VoiceListener::TextHandler send();
};
