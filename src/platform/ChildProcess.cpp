#include "platform/ChildProcess.h"

#include <QCoroProcess>
#include <QCoroTimer>
#include <QProcess>
#include <QTimer>

namespace ChildProcess {

QCoro::Task<bool> start(QProcess &process, std::chrono::milliseconds limit) {
    // Resumes on "started", on a failure to start, or at the limit. A quick child may already
    // have finished by then, so having started is remembered rather than read from the state.
    bool started = false;
    QTimer settled;
    settled.setSingleShot(true);
    QObject::connect(&process, &QProcess::started, &settled, [&] {
        started = true;
        settled.start(0);
    });
    QObject::connect(&process, &QProcess::errorOccurred, &settled, [&] { settled.start(0); });
    process.start(QIODevice::ReadOnly);
    if (process.state() == QProcess::Starting) {
        settled.start(limit);
        co_await settled;
    }
    if (started || process.state() == QProcess::Running)
        co_return true;
    process.kill();
    co_return false;
}

QCoro::Task<bool> waitForEnd(QProcess &process, std::chrono::milliseconds limit) {
    // QCoro's wait answers "timed out" for a process that is no longer running.
    if (process.state() == QProcess::NotRunning)
        co_return true;
    co_return co_await qCoro(process).waitForFinished(limit);
}

QCoro::Task<ChildProcessResult> run(QString program, QStringList arguments,
                                    std::chrono::milliseconds limit) {
    ChildProcessResult result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());

    result.started = co_await start(process, limit);
    if (!result.started)
        co_return result;

    if (!co_await waitForEnd(process, limit)) {
        result.timedOut = true;
        process.kill();
        co_await qCoro(process).waitForFinished(std::chrono::seconds(2));
    }
    result.crashed = !result.timedOut && process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    co_return result;
}

} // namespace ChildProcess
