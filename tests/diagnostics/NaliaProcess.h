#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QProcessEnvironment>
#include <QStringList>
#include <chrono>

// The built program, run as a child process in the test desktop while this process's event
// loop keeps serving (so the child can reach the test's own fake servers).
struct NaliaRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

QCoro::Task<NaliaRun>
runNalia(QStringList arguments, std::chrono::seconds limit = std::chrono::seconds(60),
         QProcessEnvironment environment = QProcessEnvironment::systemEnvironment());
