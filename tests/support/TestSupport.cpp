/*
 * File helpers for tests: paths in the current home, whole-file reads and writes, and a search
 * through the files under that home.
 */
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace TestSupport {

QString homeDir() {
    return QDir::homePath();
}

QString inHome(const QString &name) {
    return homeDir() + u'/' + name;
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray readFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList filesHolding(const QByteArray &needle) {
    QStringList found;
    // Without the Hidden flag the search would pass over dot folders such as .config.
    QDirIterator it(homeDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (readFile(path).contains(needle))
            found.append(path);
    }
    return found;
}

// Makes missing parent folders and replaces what the file held; a failed open is not reported.
void writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

} // namespace TestSupport
