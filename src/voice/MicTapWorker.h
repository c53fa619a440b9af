#pragma once

#include <QAudioDevice>
#include <QAudioSource>
#include <QObject>
#include <array>
#include <memory>
#include <optional>

#include "voice/MicCapture.h"

class MicTapBox;
class QIODevice;

// Lives on the capture thread: owns the audio source while it runs and hands each full buffer
// to the tap box and its request.
class MicTapWorker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~MicTapWorker() override;

    std::optional<MicInput::Failure> start(const QAudioDevice &device, MicTapBox *box);
    void stop();

private:
    void read();
    void noteStop(QAudio::State state);
    void tap();

    std::unique_ptr<QAudioSource> m_source;
    QIODevice *m_input = nullptr;
    MicTapBox *m_box = nullptr;
    std::array<qint16, MicCapture::bufferFrames> m_buffer{};
    qsizetype m_filled = 0;
};
