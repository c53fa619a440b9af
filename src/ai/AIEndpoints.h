#pragma once

#include "core/AIProvider.h"

#include <QString>

// The addresses and default models of the three language-model services.
namespace AIEndpoints {

// The default chat-completions address (NALIA_OPENAI_URL replaces it).
QString defaultOpenAIURL();
// The Anthropic messages address (NALIA_ANTHROPIC_URL replaces it).
QString anthropicMessagesURL();

QString defaultModel(AIProvider provider);
// What the endpoint field shows for a provider: the Gemini REST base, or the service address.
QString defaultEndpoint(AIProvider provider);

} // namespace AIEndpoints
