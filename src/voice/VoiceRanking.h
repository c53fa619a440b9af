#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct NaliaCharacter;

// Which installed English system voice the companion speaks with: premium and enhanced voices
// first, then a list of preferred voice names, then American English. A synthesiser with voice
// variants (espeak-ng's "+f3", "+m7") speaks it through the variant the character calls for.
namespace VoiceRanking {

enum class Quality { standard, enhanced, premium };
enum class Gender { unknown, male, female };

struct Voice {
    QString identifier;
    QString name;
    QString language; // e.g. "en-US"
    Quality quality = Quality::standard;
    Gender gender = Gender::unknown;
};

int rank(const Voice &voice);
// The best-ranked voice whose language begins with "en" (the first of equals wins).
std::optional<Voice> best(const QList<Voice> &voices);
// The name shown for a voice: with " (Premium)" or " (Enhanced)" after it.
QString displayName(const Voice &voice);

// What a character's voice should be: its gender and the variants that suit it, best first.
struct Wish {
    Gender gender = Gender::female;
    QStringList variants; // variant file names, e.g. "f3"
};
Wish wishOf(const NaliaCharacter &character);

// The best English voice (as best() picks it) with the variant that fits the wish joined to
// it ("gmw/en-US+f3"): the first of the wished variants that is installed, else the first
// installed one of the wished gender. The voice alone when no variant fits; nothing when no
// English voice is installed. `variants` carry identifiers such as "!v/f3".
std::optional<Voice> bestFor(const QList<Voice> &voices, const QList<Voice> &variants,
                             const Wish &wish);

} // namespace VoiceRanking
