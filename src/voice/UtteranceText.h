#pragma once

#include <QString>
#include <optional>

// What the listening modes read in a transcript: the wake phrase that opens a command, and the
// noise that is not worth sending.
namespace UtteranceText {

// The transcript holds one of the wake phrases, or one of the usual mis-hearings of the default
// name, as whole words.
bool hasWakePhrase(const QString &transcript);

// The command of a wake-word utterance: from the first wake phrase (longest phrases first) to
// the end, so what was said before the name is dropped; the whole text when none is found.
QString commandFrom(const QString &transcript);

// A single word that is a filler ("um", "uh", "er", "oh", "a", "i") or shorter than two
// characters; matched exactly, so a filler with punctuation still counts as speech.
bool isFiller(const QString &trimmedTranscript);

} // namespace UtteranceText
