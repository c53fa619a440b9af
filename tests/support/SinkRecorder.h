#pragma once

#include <QByteArray>
#include <QProcess>
#include <optional>

// Records what the test desktop's output sink (nalia_out) plays, whoever plays it, from the
// moment it is made: mono, 16 bits, 44.1 kHz. Suites that use it take the shared-desktop lock.
class SinkRecorder {
public:
    SinkRecorder();
    ~SinkRecorder();

    bool isRecording() const { return m_started; }
    // How much has been recorded so far, in seconds: "now" on the recording's clock.
    double position();
    // Seconds from `from` to the first sample after it louder than `threshold` (of 32768),
    // looking `window` seconds far; none when all of it stays quieter.
    std::optional<double> firstSoundAfter(double from, double window, int threshold = 800);

private:
    static constexpr int rate = 44100;
    void readUntil(qsizetype bytes, int timeoutMs);

    QProcess m_parec;
    QByteArray m_pcm;
    bool m_started = false;
};
