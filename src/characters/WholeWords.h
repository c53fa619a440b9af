#pragma once

#include <QString>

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
// character is itself a word character.
QString pattern(const QString &phrase, Ending ending = Ending::Exact);

} // namespace WholeWords
