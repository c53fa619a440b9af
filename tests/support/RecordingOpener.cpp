/*
 * Writes a shell script that appends its first argument to a log in a temporary folder, puts that
 * folder first on PATH, and reads the log back as a list.
 */
#include "support/RecordingOpener.h"

#include "support/TestSupport.h"

#include <QFile>

RecordingOpener::RecordingOpener(int exitStatus) {
    const QString script = m_folder.filePath(QStringLiteral("xdg-open"));
    const QString log = m_folder.filePath(QStringLiteral("opened.txt"));
    TestSupport::writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log.toUtf8() +
                                       "'\nexit " + QByteArray::number(exitStatus) + "\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", m_folder.path().toUtf8() + ':' + qgetenv("PATH"));
}

QStringList RecordingOpener::opened() const {
    // Until the script has run there is no log; that reads as empty bytes and gives an empty list.
    const QByteArray log = TestSupport::readFile(m_folder.filePath(QStringLiteral("opened.txt")));
    return QString::fromUtf8(log).split(u'\n', Qt::SkipEmptyParts);
}
