#pragma once

#include "voice/MicInput.h"

#include <QObject>
#include <QThread>

class MicTapWorker;

// The real microphone: the desktop's default audio input captured with QAudioSource as 16 kHz
// mono on a thread of its own, cut into buffers of 1024 frames.
class MicCapture : public QObject, public MicInput {
    Q_OBJECT
public:
    static constexpr int bufferFrames = 1024;

    explicit MicCapture(QObject *parent = nullptr);
    ~MicCapture() override;

    std::optional<Failure> start(MicTapBox &box) override;
    void stop() override;
    bool isRunning() const override { return m_running; }

    // dBFS of 16-bit samples: the mean square over the buffer, floored at -90 dB; -80 for an
    // empty buffer.
    static float level(const qint16 *samples, qsizetype count);

private:
    QThread m_thread;
    MicTapWorker *m_worker = nullptr;
    bool m_running = false;
};
