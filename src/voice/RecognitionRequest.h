#pragma once

#include <QtGlobal>

// One utterance being transcribed. The capture thread appends audio to it; the main thread ends
// it, either asking for its final result or dropping it. Results carry the request's id, so a
// listener can tell a late result of an earlier request from one of the current request.
class RecognitionRequest {
public:
    static constexpr int sampleRate = 16000;

    explicit RecognitionRequest(quint64 id)
        : m_id(id) {}
    virtual ~RecognitionRequest() = default;
    RecognitionRequest(const RecognitionRequest &) = delete;
    RecognitionRequest &operator=(const RecognitionRequest &) = delete;

    quint64 id() const { return m_id; }

    // Capture thread: 16 kHz mono samples. Audio after the request has ended is ignored.
    virtual void append(const qint16 *samples, qsizetype count) = 0;
    // Main thread: the audio is complete; the final result follows.
    virtual void finish() = 0;
    // Main thread: the audio is complete and no result follows.
    virtual void cancel() = 0;

private:
    const quint64 m_id;
};
