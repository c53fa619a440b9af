#pragma once

#include <QList>
#include <QString>
#include <optional>

// The language-model service the user has chosen; the raw value is the name in the picker.
enum class AIProvider { gemini, openAI, anthropic };

// "Google Gemini", "OpenAI / Compatible", "Anthropic Claude".
QString rawValue(AIProvider provider);
std::optional<AIProvider> aiProviderFromRaw(const QString &raw);
const QList<AIProvider> &allAIProviders();
