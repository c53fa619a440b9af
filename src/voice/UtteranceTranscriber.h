#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>

// A second hearing of a finished utterance by a service that understands speech better than the
// recogniser on this machine. The listener asks it once per utterance and sends its text.
class UtteranceTranscriber {
public:
    virtual ~UtteranceTranscriber() = default;

    // The words said in `wav` (16 kHz mono), trimmed; empty when the service heard no words.
    // Nothing when no service could be asked or none answered in time: the recogniser's text
    // stands. Resumes the caller on its own thread.
    virtual QCoro::Task<std::optional<QString>> transcribe(QByteArray wav) = 0;
};
