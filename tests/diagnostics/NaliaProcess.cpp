#include "NaliaProcess.h"

#include <QCoreApplication>
#include <QCoroProcess>
#include <QProcess>

QCoro::Task<NaliaRun> runNalia(QStringList arguments, QProcessEnvironment environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    co_await qCoro(process).start(QCoreApplication::applicationDirPath() + "/nalia", arguments);
    co_await qCoro(process).waitForFinished(std::chrono::seconds(60));
    co_return NaliaRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                       process.readAllStandardOutput(), process.readAllStandardError()};
}
