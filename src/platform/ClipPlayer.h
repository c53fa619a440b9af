#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <memory>

class QAudioSink;
class QIODevice;
class ClipStream;

// Plays one decoded sound clip (WAV, MP3, OGG… anything libsndfile reads) through the default
// audio output: play, pause, stop, loop, volume (at once or faded), position, the level of
// what is being played, and a signal when a clip that does not loop has played to its end.
class ClipPlayer : public QObject {
    Q_OBJECT
public:
    explicit ClipPlayer(QObject *parent = nullptr);
    ~ClipPlayer() override;

    // Decodes the encoded clip and makes it the current one; false (keeping nothing) when the
    // bytes are no sound file libsndfile can read.
    bool load(const QByteArray &encoded);
    bool isLoaded() const { return m_stream != nullptr; }

    void setLooping(bool looping);
    void play();
    void pause();
    void stop();
    bool isPlaying() const { return m_playing; }

    float volume() const { return m_volume; }
    void setVolume(float volume);
    void fadeVolume(float volume, int milliseconds);

    int sampleRate() const { return m_sampleRate; }
    int channelCount() const { return m_channels; }
    double duration() const;
    // Seconds into the clip of what is being heard (wraps when looping).
    double position() const;
    // Loudness of the audio being played, 0 to 1 (root mean square).
    float level() const;

Q_SIGNALS:
    void finished();

private:
    void feed();
    void onSinkStateChanged();

    std::unique_ptr<ClipStream> m_stream;
    // Declared after the stream it reads, so that it goes first.
    std::unique_ptr<QAudioSink> m_sink;
    // The sink's input while it runs; the feed timer tops it up from the stream.
    QIODevice *m_output = nullptr;
    QTimer m_feedTimer;
    qint64 m_bytesFed = 0;
    int m_sampleRate = 0;
    int m_channels = 0;
    bool m_looping = false;
    bool m_playing = false;
    float m_volume = 1;
};
