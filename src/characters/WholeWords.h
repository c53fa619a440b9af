#pragma once

#include <QString>
#include <optional>

// Word-boundary patterns for keyword and name searches, so a name or keyword inside a longer
// word ("leo" in "leopard", "sad" in "saddle") is not a hit. Letters, marks, digits and the
// underscore are word characters, in any script.
namespace WholeWords {

enum class Ending {
    Exact,         // the phrase ends where it ends
    OptionalPlural // one trailing "s" still counts ("thanks" for "thank", "jokes" for "joke")
};

// Regular-expression text that finds `phrase` (taken literally, outer spaces ignored) with no
// word character right before its first character or right after its last one, where that
// character is itself a word character. A half of a surrogate pair without its other half
// stands for U+FFFD, as in `matchable`: the pattern stays valid.
QString pattern(const QString &phrase, Ending ending = Ending::Exact);

// Where `pattern(phrase)` first matches `text` (as made `matchable`), found without building a
// regular expression, for searches made once for each message.
std::optional<qsizetype> find(const QString &text, const QString &phrase,
                              Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);

// `text` with every half of a surrogate pair that lacks its other half replaced by U+FFFD, so
// that a regular expression can search it; positions stay where they were.
QString matchable(QString text);

} // namespace WholeWords
