#pragma once

#include "automation/MacActionResult.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The messages of a Gemini function-calling round: the request bodies it sends and what it
// reads from the answers. Turns are kept as JSON text, because the model's own turn has to go
// back to it exactly as it came (its parts may carry signatures that must not be re-encoded).
namespace GeminiToolRound {

struct FunctionCall {
    QString name;     // empty when the model gave no string
    QJsonObject args; // empty when the model gave no object
};

// An answer the round can use: the first candidate's "parts" as they came, and the function
// calls among them in part order.
struct ModelTurn {
    QByteArray rawParts;
    QList<FunctionCall> calls;
};

constexpr int resultLineLength = 1500;
constexpr int functionResponseLength = 3000;
constexpr int errorBodyLength = 300;

QString plannerPrompt(const QDateTime &moment);

QByteArray userTurn(const QString &text);
QByteArray modelTurn(const QByteArray &rawParts);
QByteArray functionResponseTurn(const QJsonArray &functionResponses);

QJsonObject functionResponse(const QString &name, const MacActionResult &result);
// "Tool result (name): text", or "Tool result (name, FAILED): text" for a failed action.
QString resultLine(const QString &name, const MacActionResult &result);

// The whole request, compact, with the turns in order.
QByteArray requestBody(const QString &plannerPrompt, const QList<QByteArray> &turns,
                       const QJsonArray &functionDeclarations);

// The model's turn in a parsed answer body; nothing when the answer has no non-empty
// "candidates" array whose first element holds a "content" object with an array of objects as
// its "parts".
std::optional<ModelTurn> readAnswer(const QByteArray &body);

} // namespace GeminiToolRound
