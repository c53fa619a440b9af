/*
 * Hands work to the event loop of its context, at once or after a hold. The running timer is the
 * hold itself: while it is active post() collects items in m_waiting, and its timeout or release()
 * starts them in order. Work is queued in either case, so it never runs inside the call that posts
 * it.
 */
#include "platform/StartupQueue.h"

#include "platform/AppOwned.h"

StartupQueue &StartupQueue::shared() {
    static QPointer<StartupQueue> queue;
    return AppOwned::instance(queue, [] { return new StartupQueue; });
}

StartupQueue::StartupQueue() {
    m_limit.setSingleShot(true);
    connect(&m_limit, &QTimer::timeout, this, &StartupQueue::release);
}

void StartupQueue::later(QObject *context, std::function<void()> work) {
    shared().post(context, std::move(work));
}

void StartupQueue::post(QObject *context, std::function<void()> work) {
    Work item{context, std::move(work)};
    if (isHeld())
        m_waiting.append(std::move(item));
    else
        start(item);
}

void StartupQueue::hold(std::chrono::milliseconds limit) {
    m_limit.start(limit);
}

void StartupQueue::release() {
    // isHeld() reads this timer, so stopping it also ends the hold.
    m_limit.stop();
    const QList<Work> waiting = std::exchange(m_waiting, {});
    for (const Work &work : waiting)
        start(work);
}

void StartupQueue::start(const Work &work) {
    if (work.context)
        QMetaObject::invokeMethod(work.context, work.run, Qt::QueuedConnection);
}
