/*
 * Runs a tap worker on a separate thread and drives it with blocking calls, so start and stop
 * return only once the worker has finished them. The thread and worker are made at the first start
 * that finds a device, then reused until destruction.
 */
#include "voice/MicCapture.h"

#include "voice/MicTapWorker.h"

#include <QMediaDevices>
#include <cmath>

MicCapture::MicCapture(QObject *parent)
    : QObject(parent) {
    m_thread.setObjectName(QStringLiteral("Microphone"));
}

MicCapture::~MicCapture() {
    // Must come before quit: the blocking call needs the thread's event loop to answer it.
    stop();
    m_thread.quit();
    m_thread.wait();
}

std::optional<MicInput::Failure> MicCapture::start(MicTapBox &box) {
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return Failure{Failure::Kind::NoInput, {}};
    if (!m_thread.isRunning()) {
        m_worker = new MicTapWorker;
        m_worker->moveToThread(&m_thread);
        connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
        m_thread.start();
    }
    std::optional<Failure> failure;
    // Blocking keeps `failure` valid while the worker fills it in; called from the capture thread
    // itself, this would deadlock.
    QMetaObject::invokeMethod(
        m_worker, [this, device, &box] { return m_worker->start(device, &box); },
        Qt::BlockingQueuedConnection, &failure);
    m_running = !failure;
    return failure;
}

void MicCapture::stop() {
    if (!m_running)
        return;
    m_running = false;
    QMetaObject::invokeMethod(m_worker, &MicTapWorker::stop, Qt::BlockingQueuedConnection);
}

float MicCapture::level(const qint16 *samples, qsizetype count) {
    if (count <= 0)
        return -80.0f;
    double sum = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const double sample = samples[i] / 32768.0;
        sum += sample * sample;
    }
    // Half of full scale, 16384, has a mean square of 0.25 and gives about -6 dB.
    return float(10.0 * std::log10(std::max(sum / double(count), 1e-9)));
}
