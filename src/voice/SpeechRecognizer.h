#pragma once

#include "voice/RecognitionRequest.h"

#include <QObject>
#include <QString>
#include <memory>

// Turns microphone audio into text. Results and errors arrive on the main thread; the recogniser
// decides nothing about the end of speech: the listener ends each request itself.
class SpeechRecognizer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False when no recognition can happen (no model installed, the decoder failed to load).
    virtual bool isAvailable() const = 0;
    // What a request listens for: a sentence, or a sentence after a wake phrase of the selected
    // character (results stay empty until the phrase is heard, then begin with it).
    enum class Expecting { Sentence, WakePhrase };

    // True when the final result comes from one more search of the finished utterance, which
    // takes a moment and may say something other than the last partial text.
    virtual bool searchesFinishedUtterance() const { return false; }

    // Opens a request for one utterance; its results come as `transcribed` with its id.
    virtual std::shared_ptr<RecognitionRequest> startRequest(Expecting expecting) = 0;

Q_SIGNALS:
    // The best transcription so far of the request's audio; `isFinal` once after `finish()`.
    void transcribed(quint64 requestId, const QString &text, bool isFinal);
    // All the audio of a finished request has been decoded: from here on its partial text
    // stands still, and only the final result, which seldom says otherwise, is still due.
    void caughtUp(quint64 requestId);
    void failed(quint64 requestId, const QString &message);
};
