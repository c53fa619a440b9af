/*
 * Builds the JSON bodies for two chat services and picks the reply text out of their answers. Both
 * bodies take their conversation from historyLines, so the history limit and role names are set in
 * one place, and differ in where the system prompt goes. The reply readers check the type of each
 * link before following it and hand back nothing at the first mismatch. No state is kept between
 * calls.
 */
#include "ai/ChatServiceRequests.h"

#include "ai/AIEndpoints.h"

#include <algorithm>

namespace ChatServiceRequests {

namespace {

QJsonObject line(const QString &role, const QString &content) {
    return {{QStringLiteral("role"), role}, {QStringLiteral("content"), content}};
}

// The first object of a non-empty array of objects held under `key`.
std::optional<QJsonObject> firstObject(const QJsonObject &body, const QString &key) {
    const QJsonValue value = body.value(key);
    const QJsonArray array = value.toArray();
    // toArray gives an empty array for a value of another type, so the checks before all_of settle
    // both that case and the truly empty one. One element that is not an object rejects the whole
    // array, even when the first is fine.
    if (!value.isArray() || array.isEmpty() ||
        !std::all_of(array.begin(), array.end(), [](const QJsonValue &v) { return v.isObject(); }))
        return std::nullopt;
    return array.first().toObject();
}

std::optional<QString> stringAt(const QJsonObject &object, const QString &key) {
    const QJsonValue value = object.value(key);
    // An empty string still counts as found; a number or null does not, and is not converted.
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

} // namespace

QJsonArray historyLines(const QList<ChatMessage> &history, const QString &userText) {
    QJsonArray lines;
    // The floor of zero keeps short histories whole: 12 messages start at index 2, 4 messages at
    // index 0.
    for (const ChatMessage &message :
         history.mid(qMax<qsizetype>(0, history.size() - historyLimit)))
        lines.append(line(message.isUser ? QStringLiteral("user") : QStringLiteral("assistant"),
                          message.text));
    lines.append(line(QStringLiteral("user"), userText));
    return lines;
}

QJsonObject openAIBody(const QString &model, const QString &systemPrompt,
                       const QList<ChatMessage> &history, const QString &userText) {
    // Here the system prompt travels as the first message, ahead of the history, whereas
    // anthropicBody gives it a field of its own.
    QJsonArray messages{line(QStringLiteral("system"), systemPrompt)};
    for (const QJsonValue &value : historyLines(history, userText))
        messages.append(value);
    return {{QStringLiteral("model"),
             model.isEmpty() ? AIEndpoints::defaultModel(AIProvider::openAI) : model},
            {QStringLiteral("messages"), messages},
            {QStringLiteral("temperature"), 0.85},
            {QStringLiteral("max_tokens"), maxTokens}};
}

QJsonObject anthropicBody(const QString &model, const QString &systemPrompt,
                          const QList<ChatMessage> &history, const QString &userText) {
    return {{QStringLiteral("model"),
             model.isEmpty() ? AIEndpoints::defaultModel(AIProvider::anthropic) : model},
            {QStringLiteral("system"), systemPrompt},
            {QStringLiteral("messages"), historyLines(history, userText)},
            {QStringLiteral("max_tokens"), maxTokens}};
}

std::optional<QString> openAIReplyText(const QJsonObject &body) {
    const std::optional<QJsonObject> choice = firstObject(body, QStringLiteral("choices"));
    // Without a choice this is a null value, so the one object check below covers both a missing
    // choice and a malformed message.
    const QJsonValue message = choice ? choice->value(QLatin1String("message")) : QJsonValue();
    if (!message.isObject())
        return std::nullopt;
    return stringAt(message.toObject(), QStringLiteral("content"));
}

std::optional<QString> anthropicReplyText(const QJsonObject &body) {
    const std::optional<QJsonObject> block = firstObject(body, QStringLiteral("content"));
    if (!block)
        return std::nullopt;
    return stringAt(*block, QStringLiteral("text"));
}

} // namespace ChatServiceRequests
