/*
 * Chooses the system voice to speak with by giving each candidate a score and keeping the highest
 * English one. A character is turned into a wish, a gender plus an ordered list of variant names,
 * and bestFor() joins the first variant that meets it to the chosen voice. The functions keep no
 * state between calls beyond constant tables, and they return copies, so the caller's lists stay
 * as they were.
 */
#include "voice/VoiceRanking.h"

#include "characters/NaliaCharacter.h"

#include <QHash>
#include <algorithm>

namespace VoiceRanking {

int rank(const Voice &voice) {
    static const QStringList preferred = {
        QStringLiteral("Zoe"),     QStringLiteral("Ava"),      QStringLiteral("Samantha"),
        QStringLiteral("Allison"), QStringLiteral("Susan"),    QStringLiteral("Serena"),
        QStringLiteral("Kate"),    QStringLiteral("Karen"),    QStringLiteral("Moira"),
        QStringLiteral("Tessa"),   QStringLiteral("Victoria"), QStringLiteral("Nicky"),
    };
    // The steps of 100 exceed the 55 points that name and language can add together, so quality
    // decides first: a premium voice with no bonus (200) beats an enhanced "Zoe" in en-US (155).
    int score = voice.quality == Quality::premium    ? 200
                : voice.quality == Quality::enhanced ? 100
                                                     : 0;
    for (qsizetype i = 0; i < preferred.size(); ++i) {
        if (voice.name.contains(preferred.at(i), Qt::CaseInsensitive)) {
            // Earlier names earn more, from 50 for the first down to 39 for the twelfth; stopping
            // at the first match gives a voice one name bonus at most.
            score += 50 - int(i);
            break;
        }
    }
    if (voice.language == QLatin1String("en-US"))
        score += 5;
    // The deduction can outweigh a quality step: an enhanced voice drops from 100 to 20, below a
    // standard "Ava" at 49.
    if (voice.identifier.contains(QLatin1String("eloquence")) ||
        voice.identifier.contains(QLatin1String("speech.synthesis.voice")))
        score -= 80;
    return score;
}

std::optional<Voice> best(const QList<Voice> &voices) {
    std::optional<Voice> chosen;
    for (const Voice &voice : voices) {
        // The first English voice is taken whatever its score, even a negative one.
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

namespace {

// The variant's file name: "f3" of "!v/f3".
QString variantFile(const Voice &variant) {
    return variant.identifier.section(QLatin1Char('/'), -1);
}

std::optional<Voice> fittingVariant(const QList<Voice> &variants, const Wish &wish) {
    // The wish's order decides, not the order of the installed variants, and a matching file name
    // counts only when the gender matches too.
    for (const QString &wanted : wish.variants) {
        const auto found = std::find_if(variants.cbegin(), variants.cend(), [&](const Voice &v) {
            return v.gender == wish.gender && variantFile(v) == wanted;
        });
        if (found != variants.cend())
            return *found;
    }
    const auto sameGender = std::find_if(variants.cbegin(), variants.cend(),
                                         [&](const Voice &v) { return v.gender == wish.gender; });
    return sameGender == variants.cend() ? std::nullopt : std::optional(*sameGender);
}

} // namespace

Wish wishOf(const NaliaCharacter &character) {
    // Bright and clear for Nalia, smooth and warm for Bella; a lively range for Leo, a low
    // even voice for Zane, the widest swing for Max. Variants with an echo (f4, m2) sound
    // hollow through small speakers and are left out.
    static const QHash<QString, QStringList> variants = {
        {QStringLiteral("nalia"), {"f3", "f2", "f5", "f1"}},
        {QStringLiteral("bella"), {"f5", "f2", "f3", "f1"}},
        {QStringLiteral("c2"), {"m3", "m6", "m1"}},
        {QStringLiteral("c3"), {"m4", "m6", "m1"}},
        {QStringLiteral("c4"), {"m7", "m3", "m6"}},
    };
    const Gender gender = character.pronoun == QLatin1String("he") ? Gender::male : Gender::female;
    // An id missing from the table yields an empty list, which leaves the choice to gender alone.
    return {gender, variants.value(character.id)};
}

std::optional<Voice> bestFor(const QList<Voice> &voices, const QList<Voice> &variants,
                             const Wish &wish) {
    std::optional<Voice> voice = best(voices);
    if (!voice)
        return std::nullopt;
    if (const std::optional<Voice> variant = fittingVariant(variants, wish)) {
        voice->identifier += QLatin1Char('+') + variantFile(*variant);
        voice->name += QStringLiteral(", ") + variant->name;
        voice->gender = variant->gender;
    }
    return voice;
}

} // namespace VoiceRanking
