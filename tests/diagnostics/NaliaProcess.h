#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QProcessEnvironment>
#include <QStringList>

// The built program, run as a child process in the test desktop while this process's event
// loop keeps serving (so the child can reach the test's own fake servers).
struct NaliaRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

QCoro::Task<NaliaRun>
runNalia(QStringList arguments,
         QProcessEnvironment environment = QProcessEnvironment::systemEnvironment());
