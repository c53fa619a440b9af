#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace TestSupport {

// The private HOME of this test process (every XDG folder lies inside it).
QString homeDir();
// `name` inside that HOME.
QString inHome(const QString &name);

// Runs the coroutine to its end in a nested event loop and returns its value.
template <typename T>
T await(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

QByteArray readFile(const QString &path);
// Every file under HOME whose bytes hold `needle`.
QStringList filesHolding(const QByteArray &needle);
void writeFile(const QString &path, const QByteArray &bytes);

} // namespace TestSupport
