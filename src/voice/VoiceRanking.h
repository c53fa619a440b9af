#pragma once

#include <QList>
#include <QString>
#include <optional>

// Which installed English system voice the companion speaks with: premium and enhanced voices
// first, then a list of preferred voice names, then American English.
namespace VoiceRanking {

enum class Quality { standard, enhanced, premium };

struct Voice {
    QString identifier;
    QString name;
    QString language; // e.g. "en-US"
    Quality quality = Quality::standard;
};

int rank(const Voice &voice);
// The best-ranked voice whose language begins with "en" (the first of equals wins).
std::optional<Voice> best(const QList<Voice> &voices);
// The name shown for a voice: with " (Premium)" or " (Enhanced)" after it.
QString displayName(const Voice &voice);

} // namespace VoiceRanking
