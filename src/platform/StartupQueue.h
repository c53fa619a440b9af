#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>

// Work a service can put off until the program has shown its window, so that the first frame
// does not wait for it: warming the sound output, asking the desktop for its voices, and the
// like. The program holds the queue while it makes its main window and lets it go once the
// window has drawn; with nothing holding it (tests, the developer modes) put-off work runs at
// the next turn of the event loop. A hold ends by itself after a while, so that no work waits
// for good on a window that never draws.
class StartupQueue : public QObject {
    Q_OBJECT

public:
    // The program's queue, made on first use.
    static StartupQueue &shared();
    // Runs `work` on the thread of `context` once start-up is over, unless `context` is gone
    // by then.
    static void later(QObject *context, std::function<void()> work);

    // Keeps put-off work waiting until release(), or until `limit` has passed.
    void hold(std::chrono::milliseconds limit);
    // Starts the work put off so far, in the order it came, and all later work at once.
    void release();
    bool isHeld() const { return m_limit.isActive(); }

private:
    StartupQueue();

    struct Work {
        QPointer<QObject> context;
        std::function<void()> run;
    };

    void post(QObject *context, std::function<void()> work);
    static void start(const Work &work);

    QTimer m_limit;
    QList<Work> m_waiting;
};
