#include "core/AIRoute.h"

namespace AIRoutes {

bool hasGoogleKeyForm(const QString &key) {
    // Google issues keys in two forms: the older "AIza…" and the current "AQ.…".
    return key.startsWith(QLatin1String("AIza")) || key.startsWith(QLatin1String("AQ."));
}

bool hasAnthropicKeyForm(const QString &key) {
    return key.startsWith(QLatin1String("sk-ant-"));
}

bool sendsKeyToGemini(AIProvider provider, const QString &key) {
    return provider == AIProvider::gemini || hasGoogleKeyForm(key);
}

AIRoute routeFor(AIProvider provider, const QString &key) {
    if (key.isEmpty())
        return AIRoute::offline;
    if (sendsKeyToGemini(provider, key))
        return AIRoute::gemini;
    if (hasAnthropicKeyForm(key) || provider == AIProvider::anthropic)
        return AIRoute::anthropic;
    return AIRoute::openAI;
}

} // namespace AIRoutes
