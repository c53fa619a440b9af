/*
 * Waits for a deadline by starting a single-shot timer again and again: nextStep sizes each step,
 * and stepEnded either emits expired or starts another.
 */
#include "automation/DeadlineTimer.h"

DeadlineTimer::DeadlineTimer(const QDateTime &deadline, std::chrono::milliseconds maxStep,
                             QObject *parent)
    : QObject(parent)
    , m_deadline(deadline)
    , m_maxStep(maxStep) {
    m_step.setSingleShot(true);
    m_step.setTimerType(Qt::PreciseTimer);
    connect(&m_step, &QTimer::timeout, this, &DeadlineTimer::stepEnded);
}

void DeadlineTimer::start() {
    m_step.start(nextStep());
}

void DeadlineTimer::stop() {
    m_step.stop();
}

std::chrono::milliseconds DeadlineTimer::nextStep() const {
    const qint64 left = QDateTime::currentDateTimeUtc().msecsTo(m_deadline);
    // With 90 seconds left and steps of one minute, the waits are 60 and 30 seconds; a deadline
    // already past gives 0.
    return std::chrono::milliseconds(std::clamp<qint64>(left, 0, m_maxStep.count()));
}

void DeadlineTimer::stepEnded() {
    // The clock is read again because it may have been set back during the step.
    if (QDateTime::currentDateTimeUtc() >= m_deadline)
        Q_EMIT expired();
    else
        m_step.start(nextStep());
}
