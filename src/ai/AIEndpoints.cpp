#include "ai/AIEndpoints.h"

#include "core/NaliaConfigStore.h"

namespace AIEndpoints {

namespace {

// Tests and diagnostics point a service at a loopback server through the environment. The
// value is read once, on first use, so it holds for the whole run.
QString addressFromEnvironment(const char *variable, const QString &fallback) {
    const QString value = qEnvironmentVariable(variable).trimmed();
    return value.isEmpty() ? fallback : value;
}

} // namespace

QString defaultOpenAIURL() {
    static const QString url = addressFromEnvironment(
        "NALIA_OPENAI_URL", QStringLiteral("https://api.openai.com/v1/chat/completions"));
    return url;
}

QString anthropicMessagesURL() {
    static const QString url = addressFromEnvironment(
        "NALIA_ANTHROPIC_URL", QStringLiteral("https://api.anthropic.com/v1/messages"));
    return url;
}

QString defaultModel(AIProvider provider) {
    switch (provider) {
    case AIProvider::gemini:
        return QStringLiteral("gemini-3-flash-preview");
    case AIProvider::openAI:
        return QStringLiteral("gpt-4o");
    case AIProvider::anthropic:
        return QStringLiteral("claude-3-5-sonnet-latest");
    }
    Q_UNREACHABLE();
}

QString defaultEndpoint(AIProvider provider) {
    switch (provider) {
    case AIProvider::gemini:
        return NaliaConfigStore::defaultGeminiBase;
    case AIProvider::openAI:
        return defaultOpenAIURL();
    case AIProvider::anthropic:
        return anthropicMessagesURL();
    }
    Q_UNREACHABLE();
}

} // namespace AIEndpoints
