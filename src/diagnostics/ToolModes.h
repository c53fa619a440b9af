#pragma once

#include <QCoroTask>
#include <QString>

// The launch modes that act on the desktop; each gives the text of its report.
namespace ToolModes {

// One desktop action, with the argument record a JSON text gives (an empty record when the
// text is not a JSON object).
QCoro::Task<QString> macAction(QString toolName, QString jsonArgs);

// One Mac tool round for a request, with the applications that refused and the round's last
// error.
QCoro::Task<QString> toolTest(QString request);

} // namespace ToolModes
