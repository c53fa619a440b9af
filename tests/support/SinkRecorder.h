#pragma once

#include <QAudioDevice>
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <optional>

// A null output sink of this test process's own on the test desktop's sound server, so that
// what the test plays there is heard apart from what other tests play at the same time.
// It goes when the object does.
class PrivateSink {
public:
    PrivateSink();
    ~PrivateSink();

    QString name() const { return m_name; }
    // The sink as an output of the Qt audio stack; null when it never showed up there.
    QAudioDevice device() const { return m_device; }

private:
    QString m_name;
    QString m_module;
    QAudioDevice m_device;
};

// Records what a sink of the test desktop plays, whoever plays it, from the moment it is made:
// mono, 16 bits, 44.1 kHz. The sink is turned up to full volume first, because the desktop's
// own output keeps whatever level the last volume command left there.
class SinkRecorder {
public:
    explicit SinkRecorder(const QString &sink = QStringLiteral("nalia_out"));
    ~SinkRecorder();

    bool isRecording() const { return m_started; }
    // How much has been recorded so far, in seconds: "now" on the recording's clock.
    double position();
    // Seconds from `from` to the first sample after it louder than `threshold` (of 32768),
    // looking `window` seconds far; none when all of it stays quieter.
    std::optional<double> firstSoundAfter(double from, double window, int threshold = 800);
    // Root mean square (0…32768) of everything recorded so far, and the seconds in which
    // 20 ms windows were louder than `threshold`.
    double loudness();
    double audibleSeconds(double threshold = 300);

private:
    static constexpr int rate = 44100;
    void readUntil(qsizetype bytes, int timeoutMs);
    // Root mean square of `count` samples from sample `first`.
    double rms(qsizetype first, qsizetype count) const;

    QProcess m_parec;
    QByteArray m_pcm;
    bool m_started = false;
};
