/*
 * Builds the requests of a tool-calling conversation with Gemini and reads the model's answers.
 * Turns are kept as raw JSON bytes: readAnswer cuts the model's parts out of the body unparsed,
 * modelTurn wraps them, and requestBody joins all turns into the next request. This lets the
 * model's own parts go back exactly as they came, which a trip through QJsonObject would not
 * ensure, as it sorts keys. The caller runs the calls found and adds their results with
 * functionResponseTurn.
 */
#include "ai/GeminiToolRound.h"

#include "ai/RawJson.h"
#include "automation/DateTexts.h"
#include "core/TextRules.h"
#include "platform/PlatformWords.h"

#include <QJsonDocument>
#include <algorithm>

namespace GeminiToolRound {

namespace {

QByteArray compact(const QJsonObject &object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray compact(const QJsonArray &array) {
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// `{"role":…,"parts":` + parts + `}`, the parts left as given.
QByteArray turn(const char *role, const QByteArray &parts) {
    return "{\"role\":\"" + QByteArray(role) + "\",\"parts\":" + parts + '}';
}

bool isArrayOfObjects(const QJsonValue &value) {
    const QJsonArray array = value.toArray();
    // The explicit array test is needed because toArray turns any other value into an empty array,
    // for which all_of is true.
    return value.isArray() && std::all_of(array.begin(), array.end(),
                                          [](const QJsonValue &v) { return v.isObject(); });
}

// Calls keep the order of the parts, and text parts are skipped. A missing name becomes an empty
// string and missing arguments an empty object, so whoever runs a call must cope with both.
QList<FunctionCall> functionCalls(const QJsonArray &parts) {
    QList<FunctionCall> calls;
    for (const QJsonValue &part : parts) {
        const QJsonValue call = part.toObject().value(QLatin1String("functionCall"));
        if (!call.isObject())
            continue;
        const QJsonObject fields = call.toObject();
        calls.append({fields.value(QLatin1String("name")).toString(),
                      fields.value(QLatin1String("args")).toObject()});
    }
    return calls;
}

} // namespace

// The date and time are put in so that words such as "tomorrow" can be resolved; the caller
// supplies the moment.
QString plannerPrompt(const QDateTime &moment) {
    return PlatformWords::said(
               QStringLiteral("You are the Mac-control planner for a desktop assistant. Decide "
                              "whether the user's request needs Mac actions and call the matching "
                              "tools. Current local date-time: ")) +
           DateTexts::localString(moment) +
           QStringLiteral(". Use local times for dates. Never delete anything and never send "
                          "messages or email (no tool exists for that). If no tool is needed, "
                          "reply with just: NONE");
}

QByteArray userTurn(const QString &text) {
    return turn("user", compact(QJsonArray{QJsonObject{{QStringLiteral("text"), text}}}));
}

// The bytes are inserted unchecked, so they must be a complete JSON array, as readAnswer delivers
// them.
QByteArray modelTurn(const QByteArray &rawParts) {
    return turn("model", rawParts);
}

// Tool results go back under the user role, all those of one round in a single turn.
QByteArray functionResponseTurn(const QJsonArray &functionResponses) {
    return turn("user", compact(functionResponses));
}

QJsonObject functionResponse(const QString &name, const MacActionResult &result) {
    // The text is shortened to bound the size of the next request; ok travels beside it, so a
    // failure stays visible even when its explanation is cut.
    const QJsonObject response{{QStringLiteral("result"),
                                TextRules::leadingCharacters(result.text, functionResponseLength)},
                               {QStringLiteral("ok"), result.ok}};
    return {{QStringLiteral("functionResponse"),
             QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("response"), response}}}};
}

QString resultLine(const QString &name, const MacActionResult &result) {
    // A failed call named "x" reads "Tool result (x, FAILED): " followed by the shortened text.
    return QStringLiteral("Tool result (") + name +
           (result.ok ? QString() : QStringLiteral(", FAILED")) + QStringLiteral("): ") +
           TextRules::leadingCharacters(result.text, resultLineLength);
}

QByteArray requestBody(const QString &plannerPrompt, const QList<QByteArray> &turns,
                       const QJsonArray &functionDeclarations) {
    const QJsonObject instruction{
        {QStringLiteral("parts"),
         QJsonArray{QJsonObject{{QStringLiteral("text"), plannerPrompt}}}}};
    const QJsonArray tools{
        QJsonObject{{QStringLiteral("functionDeclarations"), functionDeclarations}}};
    const QJsonObject toolConfig{{QStringLiteral("functionCallingConfig"),
                                  QJsonObject{{QStringLiteral("mode"), QStringLiteral("AUTO")}}}};
    const QJsonObject generationConfig{{QStringLiteral("temperature"), 0.2},
                                       {QStringLiteral("maxOutputTokens"), 1024}};
    // Put together as bytes because the turns are already JSON: two turns A and B give [A,B]. Each
    // must be one whole object, or the entire body becomes invalid.
    return "{\"system_instruction\":" + compact(instruction) + ",\"contents\":[" + turns.join(',') +
           "],\"tools\":" + compact(tools) + ",\"toolConfig\":" + compact(toolConfig) +
           ",\"generationConfig\":" + compact(generationConfig) + '}';
}

// Checks the structure on the parsed body first, then fetches the same parts again as raw bytes.
// An answer with plain text gives a turn with no calls, which differs from nothing, the sign of an
// unusable answer.
std::optional<ModelTurn> readAnswer(const QByteArray &body) {
    const QJsonObject answer = QJsonDocument::fromJson(body).object();
    const QJsonArray candidates = answer.value(QLatin1String("candidates")).toArray();
    if (candidates.isEmpty() || !candidates.first().isObject())
        return std::nullopt;
    const QJsonValue content = candidates.first().toObject().value(QLatin1String("content"));
    const QJsonValue parts = content.toObject().value(QLatin1String("parts"));
    if (!content.isObject() || !isArrayOfObjects(parts))
        return std::nullopt;
    const std::optional<QByteArray> rawParts =
        RawJson::valueAt(body, {QStringLiteral("candidates"), 0, QStringLiteral("content"),
                                QStringLiteral("parts")});
    if (!rawParts)
        return std::nullopt;
    return ModelTurn{*rawParts, functionCalls(parts.toArray())};
}

} // namespace GeminiToolRound
