#pragma once

#include "core/ChatMessage.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The bodies and reply fields of the two one-piece services: OpenAI-compatible chat completions
// and Anthropic messages. Both send the last ten chat lines as they are, then the user's text.
namespace ChatServiceRequests {

constexpr int historyLimit = 10;
constexpr int maxTokens = 260;

QJsonArray historyLines(const QList<ChatMessage> &history, const QString &userText);

QJsonObject openAIBody(const QString &model, const QString &systemPrompt,
                       const QList<ChatMessage> &history, const QString &userText);
QJsonObject anthropicBody(const QString &model, const QString &systemPrompt,
                          const QList<ChatMessage> &history, const QString &userText);

// "choices"[0]."message"."content" and "content"[0]."text"; nothing when a link is missing or
// of another type.
std::optional<QString> openAIReplyText(const QJsonObject &body);
std::optional<QString> anthropicReplyText(const QJsonObject &body);

} // namespace ChatServiceRequests
