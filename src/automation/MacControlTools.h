#pragma once

#include "automation/MacActionResult.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class MacTaskCenter;
class MusicCenter;

// The desktop actions the language model may call as functions: their declarations, the
// executor that carries one call out, and the cheap test of whether a message asks for one.
namespace MacControl {

// The 21 function declarations offered to Gemini, in the shape of its "functionDeclarations":
// name, description and, for tools with parameters, an OBJECT schema of their properties.
// Built once, on first use, and never changed.
const QJsonArray &toolDeclarations();

// Carries out one call of a declared tool with the arguments the model sent. Missing or
// malformed arguments take their defaults; an unknown name fails. Every call leaves one line in
// the task log. The music tools act through the music centre; either centre may be gone by the
// time an action finishes, and is then left alone.
QCoro::Task<MacActionResult> execute(QString name, QJsonObject args, MusicCenter *music,
                                     MacTaskCenter *macTasks);

// True when the lower-cased text holds one of the words that hint at a desktop action, as a
// plain substring ("note" is found in "notebook").
bool looksLikeMacRequest(const QString &text);

} // namespace MacControl
