#include "voice/VoiceRanking.h"

#include <QStringList>

namespace VoiceRanking {

int rank(const Voice &voice) {
    static const QStringList preferred = {
        QStringLiteral("Zoe"),     QStringLiteral("Ava"),      QStringLiteral("Samantha"),
        QStringLiteral("Allison"), QStringLiteral("Susan"),    QStringLiteral("Serena"),
        QStringLiteral("Kate"),    QStringLiteral("Karen"),    QStringLiteral("Moira"),
        QStringLiteral("Tessa"),   QStringLiteral("Victoria"), QStringLiteral("Nicky"),
    };
    int score = voice.quality == Quality::premium    ? 200
                : voice.quality == Quality::enhanced ? 100
                                                     : 0;
    for (qsizetype i = 0; i < preferred.size(); ++i) {
        if (voice.name.contains(preferred.at(i), Qt::CaseInsensitive)) {
            score += 50 - int(i);
            break;
        }
    }
    if (voice.language == QLatin1String("en-US"))
        score += 5;
    if (voice.identifier.contains(QLatin1String("eloquence")) ||
        voice.identifier.contains(QLatin1String("speech.synthesis.voice")))
        score -= 80;
    return score;
}

std::optional<Voice> best(const QList<Voice> &voices) {
    std::optional<Voice> chosen;
    for (const Voice &voice : voices) {
        if (voice.language.startsWith(QLatin1String("en")) &&
            (!chosen || rank(voice) > rank(*chosen)))
            chosen = voice;
    }
    return chosen;
}

QString displayName(const Voice &voice) {
    switch (voice.quality) {
    case Quality::premium:
        return voice.name + QStringLiteral(" (Premium)");
    case Quality::enhanced:
        return voice.name + QStringLiteral(" (Enhanced)");
    case Quality::standard:
        break;
    }
    return voice.name;
}

} // namespace VoiceRanking
