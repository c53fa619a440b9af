#pragma once

#include "core/AIProvider.h"

#include <QString>
#include <QUrl>

// The addresses of the three language-model services, and the rule on where a key may go.
namespace AIEndpoints {

// The default chat-completions address (NALIA_OPENAI_URL replaces it).
QString defaultOpenAIURL();
// The Anthropic messages address (NALIA_ANTHROPIC_URL replaces it).
QString anthropicMessagesURL();

QString defaultModel(AIProvider provider);
// What the endpoint field shows for a provider: the Gemini REST base, or the service address.
QString defaultEndpoint(AIProvider provider);

// Why `url` must not receive a key, or an empty text when it may: the address has to be a
// full http(s) URL, and plain http is allowed only to this machine.
QString keyTransportProblem(const QUrl &url);

} // namespace AIEndpoints
