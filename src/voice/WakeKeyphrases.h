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

inline constexpr double greetedThreshold = 1e-30;
inline constexpr double bareNameThreshold = 1e-10;

// The dictionary spellings of a word: the word itself, then its alternatives.
using Spellings = std::function<QStringList(const QString &word)>;

QList<Keyphrase> forPhrases(const QStringList &phrases, const Spellings &spellings);

// The list as the keyphrase search reads it from a file: "hey nalia /1e-40/" a line.
QByteArray fileText(const QList<Keyphrase> &keyphrases);

} // namespace WakeKeyphrases
