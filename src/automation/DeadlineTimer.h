#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <chrono>

// Fires once at a moment of the wall clock, however far away. A QTimer counts at most about
// 24.8 days (int milliseconds) and does not count while the machine sleeps, so this one waits
// in steps of at most `maxStep` and measures what is left against the deadline after each.
class DeadlineTimer : public QObject {
    Q_OBJECT

public:
    explicit DeadlineTimer(const QDateTime &deadline,
                           std::chrono::milliseconds maxStep = std::chrono::minutes(1),
                           QObject *parent = nullptr);

    void start();
    void stop();

    QDateTime deadline() const { return m_deadline; }
    bool isActive() const { return m_step.isActive(); }
    // The length of the step being waited, in milliseconds.
    int stepInterval() const { return m_step.interval(); }

Q_SIGNALS:
    void expired();

private:
    std::chrono::milliseconds nextStep() const;
    void stepEnded();

    QDateTime m_deadline;
    std::chrono::milliseconds m_maxStep;
    QTimer m_step;
};
