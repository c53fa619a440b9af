#pragma once

#include "automation/MacActionResult.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The texts the diagnostic launch modes write: each report line ends with a line feed.
namespace DiagnosticReports {

// ["a", "b"]; [] when empty.
QString quotedList(const QStringList &items);

// The argument record a JSON text gives: the object, or an empty record when the text is not
// valid JSON or not an object.
QJsonObject argumentRecord(const QString &json);

// "tool ok=… denied=…" and the result text.
QString macActionReport(const QString &toolName, const MacActionResult &result);

// The request, its result lines, the refused applications and the tool round's last error.
QString toolTestReport(const QString &request, const QStringList &results,
                       const QStringList &denied, const QString &lastError);

// A file the modes keep for the user to look at afterwards: in the user's own cache folder
// rather than a shared temporary one, where another user could have put something under the
// same name. The folder is made when missing.
QString keptFilePath(const QString &name);

// Replaces `path` atomically with the text in UTF-8; false when it could not be written.
bool write(const QString &path, const QString &text);

} // namespace DiagnosticReports
