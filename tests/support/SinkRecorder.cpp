/*
 * Runs the pactl and parec tools to make a null sink and to record what a sink plays, then
 * measures the samples. The output of parec waits in the process until a method drains it into
 * m_pcm, which only grows. A sample's index is therefore also its time: sample 44100 lies one
 * second into the recording.
 */
#include "SinkRecorder.h"

#include <QCoreApplication>
#include <QMediaDevices>
#include <QTest>
#include <QtEndian>
#include <cmath>
#include <cstdlib>

namespace {

// Blocks for up to ten seconds. The result is empty when the tool cannot be started; trimming
// takes off the newline, so a module number can be passed on as an argument.
QString pactl(const QStringList &arguments) {
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

PrivateSink::PrivateSink()
    : m_name(QStringLiteral("nalia_test_%1").arg(QCoreApplication::applicationPid())) {
    m_module = pactl({"load-module", "module-null-sink", "sink_name=" + m_name});
    // The audio stack learns of the new sink from the server a moment later.
    static_cast<void>(QTest::qWaitFor(
        [this] {
            for (const QAudioDevice &output : QMediaDevices::audioOutputs()) {
                if (output.id() == m_name.toUtf8())
                    m_device = output;
            }
            return !m_device.isNull();
        },
        5000));
}

PrivateSink::~PrivateSink() {
    // An empty number means the sink was never loaded, so there is nothing to unload.
    if (!m_module.isEmpty())
        pactl({"unload-module", m_module});
}

SinkRecorder::SinkRecorder(const QString &sink) {
    pactl({"set-sink-volume", sink, "100%"});
    // A sink's monitor is the source that carries what the sink plays.
    m_parec.start(QStringLiteral("parec"),
                  {"--device=" + sink + ".monitor", "--raw", "--format=s16le", "--channels=1",
                   "--rate=" + QString::number(rate), "--latency-msec=10"});
    // Recording has begun once the first samples arrive.
    m_started = m_parec.waitForStarted(5000) &&
                QTest::qWaitFor([this] { return m_parec.bytesAvailable() > 0; }, 5000);
    m_pcm = m_parec.readAll();
}

SinkRecorder::~SinkRecorder() {
    m_parec.kill();
    m_parec.waitForFinished(5000);
}

void SinkRecorder::readUntil(qsizetype bytes, int timeoutMs) {
    static_cast<void>(QTest::qWaitFor(
        [&] {
            m_pcm += m_parec.readAll();
            return m_pcm.size() >= bytes;
        },
        timeoutMs));
}

double SinkRecorder::position() {
    m_pcm += m_parec.readAll();
    // Two bytes make a sample, and a half-received one is left out: 88201 bytes are 44100 samples,
    // or 1.0 s.
    return double(m_pcm.size() / 2) / rate;
}

std::optional<double> SinkRecorder::firstSoundAfter(double from, double window, int threshold) {
    const qsizetype first = qsizetype(from * rate);
    const qsizetype end = first + qsizetype(window * rate);
    // The wait may last five seconds longer than the window, 5500 ms for 0.5 s. If the samples
    // still fall short, the loop searches those that came.
    readUntil(end * 2, int(window * 1000) + 5000);
    for (qsizetype i = first; i < std::min(end, m_pcm.size() / 2); ++i) {
        if (std::abs(qFromLittleEndian<qint16>(m_pcm.constData() + i * 2)) > threshold)
            return double(i - first) / rate;
    }
    return std::nullopt;
}

// The range is not checked here: callers keep first + count within the recorded samples. A count
// of zero gives 0 instead of a division by zero.
double SinkRecorder::rms(qsizetype first, qsizetype count) const {
    double squares = 0;
    for (qsizetype i = first; i < first + count; ++i) {
        const double sample = qFromLittleEndian<qint16>(m_pcm.constData() + i * 2);
        squares += sample * sample;
    }
    return count > 0 ? std::sqrt(squares / double(count)) : 0;
}

double SinkRecorder::loudness() {
    m_pcm += m_parec.readAll();
    return rms(0, m_pcm.size() / 2);
}

double SinkRecorder::audibleSeconds(double threshold) {
    m_pcm += m_parec.readAll();
    // 44100 / 50 is 882 samples, or 20 ms. An incomplete window at the end is not counted; three
    // loud windows give 0.06 s.
    constexpr qsizetype window = rate / 50;
    int loud = 0;
    for (qsizetype first = 0; first + window <= m_pcm.size() / 2; first += window) {
        if (rms(first, window) > threshold)
            ++loud;
    }
    return loud * 0.02;
}
