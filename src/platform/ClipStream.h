#pragma once

#include <QByteArray>
#include <QIODevice>

// The PCM source behind the clip player: hands the audio sink 16-bit interleaved samples,
// optionally looping, with a software gain that can glide to a new value and a meter of the
// level of what it last handed out. Lives on the sink's thread (the main thread).
class ClipStream : public QIODevice {
    Q_OBJECT
public:
    ClipStream(QByteArray pcm, int channels, QObject *parent = nullptr);

    void setLooping(bool looping) { m_looping = looping; }
    // Moves the gain to `gain`, at once (frames = 0) or in a straight line over `frames`.
    void rampGain(float gain, qint64 frames);
    // Moves to `frame` (clamped to the clip).
    void seekFrame(qint64 frame);
    qint64 frameOffset() const { return m_offset / m_frameBytes; }
    float targetGain() const { return m_targetGain; }
    // Root mean square of the most recently delivered samples, 0 to 1.
    float level() const { return m_level; }
    qint64 frameCount() const { return m_pcm.size() / m_frameBytes; }

    bool isSequential() const override { return true; }
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    float nextGain();

    const QByteArray m_pcm;
    const int m_channels;
    const qint64 m_frameBytes;
    qint64 m_offset = 0;
    bool m_looping = false;
    float m_gain = 1;
    float m_targetGain = 1;
    float m_gainStep = 0;
    float m_level = 0;
};
