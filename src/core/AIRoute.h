#pragma once

#include "core/AIProvider.h"

#include <QString>

// Which service answers a reply. The key's form can override the chosen provider: Google keys
// always go to Gemini and Anthropic keys to Anthropic, except that the Gemini setting sends
// every key to Gemini. No key form selects the OpenAI-compatible service.
enum class AIRoute { offline, gemini, anthropic, openAI };

namespace AIRoutes {

bool hasGoogleKeyForm(const QString &key);
bool hasAnthropicKeyForm(const QString &key);

// `key` is already trimmed.
AIRoute routeFor(AIProvider provider, const QString &key);

// The streaming and tool-calling paths ask only this: is a keyed request Gemini's?
bool sendsKeyToGemini(AIProvider provider, const QString &key);

} // namespace AIRoutes
