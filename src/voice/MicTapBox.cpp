/*
 * Guards the state shared between threads with one mutex, held only for short copies and
 * assignments.
 */
#include "voice/MicTapBox.h"

void MicTapBox::setRequest(std::shared_ptr<RecognitionRequest> request) {
    std::shared_ptr<RecognitionRequest> previous;
    {
        QMutexLocker locker(&m_lock);
        previous = std::exchange(m_request, std::move(request));
    }
    // The previous request may be the last reference; it goes outside the lock.
}

std::shared_ptr<RecognitionRequest> MicTapBox::request() const {
    QMutexLocker locker(&m_lock);
    return m_request;
}

// Level, count and request change hands under one lock, so the returned request is the one set
// when the level was stored. The returned shared pointer keeps it alive even if setRequest
// replaces it before the caller appends.
std::shared_ptr<RecognitionRequest> MicTapBox::storeLevel(float level) {
    QMutexLocker locker(&m_lock);
    m_level = level;
    ++m_buffers;
    return m_request;
}

quint64 MicTapBox::buffers() const {
    QMutexLocker locker(&m_lock);
    return m_buffers;
}

QString MicTapBox::loss() const {
    QMutexLocker locker(&m_lock);
    return m_loss;
}

void MicTapBox::setLoss(const QString &reason) {
    QMutexLocker locker(&m_lock);
    m_loss = reason;
}

float MicTapBox::level() const {
    QMutexLocker locker(&m_lock);
    return m_level;
}
