#include "SinkRecorder.h"

#include <QTest>
#include <QtEndian>
#include <cstdlib>

SinkRecorder::SinkRecorder() {
    m_parec.start(QStringLiteral("parec"),
                  {"--device=nalia_out.monitor", "--raw", "--format=s16le", "--channels=1",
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
    return double(m_pcm.size() / 2) / rate;
}

std::optional<double> SinkRecorder::firstSoundAfter(double from, double window, int threshold) {
    const qsizetype first = qsizetype(from * rate);
    const qsizetype end = first + qsizetype(window * rate);
    readUntil(end * 2, int(window * 1000) + 5000);
    for (qsizetype i = first; i < std::min(end, m_pcm.size() / 2); ++i) {
        if (std::abs(qFromLittleEndian<qint16>(m_pcm.constData() + i * 2)) > threshold)
            return double(i - first) / rate;
    }
    return std::nullopt;
}
