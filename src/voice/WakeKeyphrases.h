#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The keyphrase list the recogniser spots while it waits for the wake word: each wake phrase
// once for every dictionary spelling of its name ("nalia", "nalia(2)"…), since the spotter
// follows one pronunciation per word. A greeting and the name is long enough to be told from
// other speech at a lower threshold than the name alone, which short words resemble more easily.
namespace WakeKeyphrases {

struct Keyphrase {
    QString words;
    double threshold;
    bool operator==(const Keyphrase &) const = default;
};

// Tuned on 42 sentences with a wake phrase and 42 without, by three espeak-ng voices at two
// speeds over a faint hiss: 40 woke her and 7 did; at 1e-22, 38 and 5 did.
inline constexpr double greetedThreshold = 1e-27;
inline constexpr double bareNameThreshold = 1e-1;

// The dictionary spellings of a word: the word itself, then its alternatives.
using Spellings = std::function<QStringList(const QString &word)>;

QList<Keyphrase> forPhrases(const QStringList &phrases, const Spellings &spellings);

// The list as the keyphrase search reads it from a file: "hey nalia /1e-40/" a line.
QByteArray fileText(const QList<Keyphrase> &keyphrases);

} // namespace WakeKeyphrases
