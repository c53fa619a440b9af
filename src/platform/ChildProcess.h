#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <chrono>

class QProcess;

// What became of one child process: whether it started, how it ended, what it wrote.
struct ChildProcessResult {
    bool started = false;
    bool timedOut = false;
    bool crashed = false;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;

    // It ran to its own end (whatever its exit status).
    bool finished() const { return started && !timedOut && !crashed; }
    bool succeeded() const { return finished() && exitCode == 0; }
};

// Runs external programs from an argument list, never through a shell, and awaits them on the
// event loop. A child that outlives its time limit is killed and reported as timed out.
namespace ChildProcess {

inline constexpr std::chrono::milliseconds defaultLimit{30000};

// Starts a prepared process; true once it runs. A program that cannot be run fails at once
// rather than after the limit.
QCoro::Task<bool> start(QProcess &process, std::chrono::milliseconds limit = defaultLimit);

// Waits up to `limit` for a started process to end; true once it has ended, also when it ended
// before the wait began (a quick child often has).
QCoro::Task<bool> waitForEnd(QProcess &process, std::chrono::milliseconds limit);

QCoro::Task<ChildProcessResult> run(QString program, QStringList arguments,
                                    std::chrono::milliseconds limit = defaultLimit);

} // namespace ChildProcess
