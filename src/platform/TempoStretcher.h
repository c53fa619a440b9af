#pragma once

#include <QByteArray>
#include <memory>

namespace soundtouch {
class SoundTouch;
}

// Changes the speed of 16-bit interleaved PCM without changing its pitch (SoundTouch).
class TempoStretcher {
public:
    TempoStretcher(int sampleRate, int channels);
    ~TempoStretcher();

    void setTempo(double tempo);
    void put(const QByteArray &pcm);
    // Ends the input: what is still inside comes out with the next takes.
    void finish();
    // Up to `frames` frames of output; fewer (or none) when not enough is ready yet.
    QByteArray take(qint64 frames);
    qint64 readyFrames() const;
    void clear();

private:
    std::unique_ptr<soundtouch::SoundTouch> m_touch;
    int m_channels;
};
