#pragma once

#include "voice/RecognitionRequest.h"

#include <QByteArray>
#include <QMutex>
#include <memory>

// A recognition request that also keeps its audio from the start of speech, so that the
// utterance can be heard again by a transcription service once it has ended. The audio before
// the first voiced buffer is dropped except for a short lead-in, so a request that waited in
// silence keeps only what was said. Appended to on the capture thread, read on the main thread.
class RecordedRequest : public RecognitionRequest {
public:
    static constexpr int maxSeconds = 30;
    static constexpr int leadInSamples = sampleRate * 3 / 10;

    // Speech starts with the first buffer louder than `voiceThreshold` dBFS.
    RecordedRequest(std::shared_ptr<RecognitionRequest> recognized, float voiceThreshold);

    void append(const qint16 *samples, qsizetype count) override;
    void finish() override;
    void cancel() override;

    // The speech heard so far as a 16 kHz mono WAV file; empty when no speech was heard, or when
    // it ran past `maxSeconds` (a cut recording would lose words the recogniser heard).
    QByteArray speechWav() const;

private:
    const std::shared_ptr<RecognitionRequest> m_recognized;
    const float m_voiceThreshold;
    mutable QMutex m_lock;
    QByteArray m_pcm;
    bool m_speechStarted = false;
    bool m_overflowed = false;
};
