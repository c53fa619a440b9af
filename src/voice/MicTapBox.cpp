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

std::shared_ptr<RecognitionRequest> MicTapBox::storeLevel(float level) {
    QMutexLocker locker(&m_lock);
    m_level = level;
    return m_request;
}

float MicTapBox::level() const {
    QMutexLocker locker(&m_lock);
    return m_level;
}
