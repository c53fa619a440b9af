#include "core/AIProvider.h"

#include "core/RawValue.h"

QString rawValue(AIProvider provider) {
    switch (provider) {
    case AIProvider::gemini:
        return QStringLiteral("Google Gemini");
    case AIProvider::openAI:
        return QStringLiteral("OpenAI / Compatible");
    case AIProvider::anthropic:
        return QStringLiteral("Anthropic Claude");
    }
    Q_UNREACHABLE();
}

std::optional<AIProvider> aiProviderFromRaw(const QString &raw) {
    return enumFromRaw(allAIProviders(), raw);
}

const QList<AIProvider> &allAIProviders() {
    static const QList<AIProvider> all = {AIProvider::gemini, AIProvider::openAI,
                                          AIProvider::anthropic};
    return all;
}
