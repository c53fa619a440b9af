/*
 * Builds report texts purely from the values passed in, and separately finds a place for a file
 * and writes it. The text builders touch no files: a caller hands their result to the writer, with
 * a path of its own or one from the cache folder.
 */
#include "diagnostics/DiagnosticReports.h"

#include <QDir>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

namespace DiagnosticReports {

QString quotedList(const QStringList &items) {
    QStringList quoted;
    for (const QString &item : items)
        quoted.append(QLatin1Char('"') + item + QLatin1Char('"'));
    return QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QJsonObject argumentRecord(const QString &json) {
    // A failed parse gives a null document, and object() is empty for that as well as for an array
    // such as [1].
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// A "-" fills the denied field when no application was refused.
QString macActionReport(const QString &toolName, const MacActionResult &result) {
    return toolName + QStringLiteral(" ok=") +
           (result.ok ? QStringLiteral("true") : QStringLiteral("false")) +
           QStringLiteral(" denied=") + result.deniedApp.value_or(QStringLiteral("-")) +
           QLatin1Char('\n') + result.text + QLatin1Char('\n');
}

QString toolTestReport(const QString &request, const QStringList &results,
                       const QStringList &denied, const QString &lastError) {
    return QStringLiteral("REQUEST: ") + request + QStringLiteral("\nRESULTS:\n") +
           results.join(QLatin1Char('\n')) + QStringLiteral("\nDENIED: ") + quotedList(denied) +
           QStringLiteral("\nERR: ") + lastError + QLatin1Char('\n');
}

QString keptFilePath(const QString &name) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

bool write(const QString &path, const QString &text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    // An earlier failed write makes commit answer false too, and the file already at the path then
    // stays as it was.
    return file.commit();
}

} // namespace DiagnosticReports
