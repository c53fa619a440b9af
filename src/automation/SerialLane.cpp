#include "automation/SerialLane.h"

#include <QTimer>

bool SerialLane::Entry::await_ready() const noexcept {
    if (m_lane->m_busy)
        return false;
    m_lane->m_busy = true;
    return true;
}

void SerialLane::Entry::await_suspend(std::coroutine_handle<> waiter) {
    m_lane->m_waiting.push_back(waiter);
}

void SerialLane::leave() {
    if (m_waiting.empty()) {
        m_busy = false;
        return;
    }
    // The lane passes straight to the next waiter; it is resumed from the event loop so that
    // the one leaving finishes first and long queues never nest resumptions.
    const std::coroutine_handle<> next = m_waiting.front();
    m_waiting.pop_front();
    QTimer::singleShot(0, [next] { next.resume(); });
}
