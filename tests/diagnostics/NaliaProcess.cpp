/*
 * Runs the nalia program that lies beside the test executable and collects its exit code and
 * output, awaiting it through QCoro.
 */
#include "NaliaProcess.h"

#include <QCoreApplication>
#include <QCoroProcess>
#include <QProcess>

QCoro::Task<NaliaRun> runNalia(QStringList arguments, std::chrono::seconds limit,
                               QProcessEnvironment environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    co_await qCoro(process).start(QCoreApplication::applicationDirPath() + "/nalia", arguments);
    co_await qCoro(process).waitForFinished(limit);
    // A crash leaves no usable exit code, so -1 stands for it.
    co_return NaliaRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                       process.readAllStandardOutput(), process.readAllStandardError()};
}
