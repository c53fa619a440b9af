#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The keyphrase list the recogniser spots while it waits for the wake word: each wake phrase
// once for every dictionary spelling of its name ("nalia", "nalia(2)"…), since the spotter
// follows one pronunciation per word. A greeting and the name, and the name alone, are tuned
// apart.
namespace WakeKeyphrases {

struct Keyphrase {
    QString words;
    double threshold;
    bool operator==(const Keyphrase &) const = default;
};

// Tuned on 84 sentences with a wake phrase and 84 without, by seven espeak-ng voices at five
// speeds, played through the test desktop's microphone and heard over a faint hiss, with the
// spotted phrase required to open what was said (WakeSpot): 76 woke her and 11 did. The old
// thresholds without that rule (1e-27 for a greeting and the name, 1e-1 for the name alone)
// gave 76 and 19. The name alone measured best at the same threshold as with a greeting once
// it has to come first: 1e-11 for it gave 75 and 11, and 1e-9 for greetings 67 and 9.
inline constexpr double greetedThreshold = 1e-12;
inline constexpr double bareNameThreshold = 1e-12;

// The dictionary spellings of a word: the word itself, then its alternatives.
using Spellings = std::function<QStringList(const QString &word)>;

QList<Keyphrase> forPhrases(const QStringList &phrases, const Spellings &spellings);

// The list as the keyphrase search reads it from a file: "hey nalia /1e-40/" a line.
QByteArray fileText(const QList<Keyphrase> &keyphrases);

} // namespace WakeKeyphrases
