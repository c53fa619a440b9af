#pragma once

#include <QAudioDevice>
#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>

class QAudioSink;
class QIODevice;
class ClipStream;
class TempoStretcher;

// Plays one decoded sound clip (WAV, MP3, OGG… anything libsndfile reads) through an audio
// output, the default one unless another is chosen: play, pause, stop, seek, loop, volume (at
// once or faded), a rate that keeps the pitch, the position in the clip's own seconds, the level
// of what is being played, and signals when the clip has played to its end or the output failed.
// A clip always ends: when the output never says it has played everything (a sound server
// that stops pulling, a suspended device), the clip counts as finished a margin after its
// length, or after its last samples were handed over, whichever the output allows first.
class ClipPlayer : public QObject {
    Q_OBJECT
public:
    static constexpr double minimumRate = 0.5;
    static constexpr double maximumRate = 2.0;

    explicit ClipPlayer(QObject *parent = nullptr);
    ~ClipPlayer() override;

    // The first sound of a process can take a while to be heard (the sound server connection
    // comes up); plays silence until it is, or until the limit. True once output runs.
    static QCoro::Task<bool> warmUp(std::chrono::milliseconds limit);

    // Decodes the encoded clip and makes it the current one; false (keeping nothing) when the
    // bytes are no sound file libsndfile can read.
    bool load(const QByteArray &encoded);
    bool isLoaded() const { return m_stream != nullptr; }

    void setLooping(bool looping);
    // Starts or resumes; false when the output refuses to start (the player then stays stopped).
    bool play();
    void pause();
    // Back to the start; no finished() or failed() follows a stop.
    void stop();
    bool isPlaying() const { return m_playing; }

    float volume() const { return m_volume; }
    void setVolume(float volume);
    void fadeVolume(float volume, int milliseconds);

    // Playback speed, pitch kept; 1 plays the samples untouched.
    double rate() const { return m_rate; }
    void setRate(double rate);

    // The output to play on; a null device means the system's default at the time of playing.
    // Moving a playing clip continues it on the new output from where it was; false when the
    // new output refuses to start (the player then stops).
    QAudioDevice device() const { return m_device; }
    bool setDevice(const QAudioDevice &device);

    int sampleRate() const { return m_sampleRate; }
    int channelCount() const { return m_channels; }
    double duration() const;
    // Seconds into the clip of what is being heard (wraps when looping).
    double position() const;
    void seek(double seconds);
    // Loudness of the audio being played, after the volume: root mean square 0 to 1, and the
    // same in dBFS (-160 for silence).
    float level() const;
    double averagePower() const;

Q_SIGNALS:
    // The first samples of a play() were handed to the output.
    void started();
    void finished();
    // The output stopped with an error while playing.
    void failed();

private:
    bool openSink();
    void closeSink();
    void restartAt(qint64 frame);
    qint64 sourceFrame() const;
    void feed();
    QByteArray nextChunk(qint64 bytes);
    void onSinkStateChanged();
    void armEndDeadline();
    void endDeadlinePassed();
    void endRun(bool broke);

    std::unique_ptr<ClipStream> m_stream;
    std::unique_ptr<TempoStretcher> m_stretcher;
    // Declared after the stream it reads, so that it goes first.
    std::unique_ptr<QAudioSink> m_sink;
    // The sink's input while it runs; the feed timer tops it up from the stream.
    QIODevice *m_output = nullptr;
    QTimer m_feedTimer;
    // Ends the clip when the output does not; see armEndDeadline().
    QTimer m_endTimer;
    qint64 m_frameAtDeadline = 0;
    bool m_allHandedOver = false;
    QAudioDevice m_device;
    qint64 m_bytesFed = 0;
    // The clip frame the sink's first sample came from.
    qint64 m_baseFrame = 0;
    // Tells a queued end-of-clip apart from one of an earlier, stopped run.
    quint64 m_run = 0;
    int m_sampleRate = 0;
    int m_channels = 0;
    double m_rate = 1.0;
    bool m_looping = false;
    bool m_playing = false;
    bool m_startReported = false;
    float m_volume = 1;
};
