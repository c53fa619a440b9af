#pragma once

#include <QString>
#include <optional>

// The text rules every subsystem shares: what counts as one character, what counts as a whole
// word, and which ends of a text are trimmed.
namespace TextRules {

// Text measured in user-perceived characters: "zoë" is three whether or not the ë is composed,
// and an emoji with its modifiers is one, so cuts never split a character.
// The first `count` characters of `text` (all of it when shorter).
QString leadingCharacters(const QString &text, int count);
qsizetype characterCount(const QString &text);

// Word-boundary searches for keywords and names, so a name or keyword inside a longer word
// ("leo" in "leopard", "sad" in "saddle") is not a hit. Letters, marks, digits and the
// underscore are word characters, in any script.
enum class WordEnding {
    Exact,         // the phrase ends where it ends
    OptionalPlural // one trailing "s" still counts ("thanks" for "thank", "jokes" for "joke")
};
// Regular-expression text that finds `phrase` (taken literally, outer spaces ignored) with no
// word character right before its first character or right after its last one, where that
// character is itself a word character. A half of a surrogate pair without its other half
// stands for U+FFFD, as in `matchable`: the pattern stays valid.
QString wholeWordPattern(const QString &phrase, WordEnding ending = WordEnding::Exact);
// Where `wholeWordPattern(phrase)` first matches `text` (as made `matchable`), found without
// building a regular expression, for searches made once for each message.
std::optional<qsizetype> findWholeWord(const QString &text, const QString &phrase,
                                       Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);
// `text` with every half of a surrogate pair that lacks its other half replaced by U+FFFD, so
// that a regular expression can search it; positions stay where they were.
QString matchable(QString text);

// `text` without the characters at both ends for which `strip` holds.
template <typename Strip>
QString trimEnds(const QString &text, Strip strip) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && strip(text.at(start)))
        ++start;
    while (end > start && strip(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}
// White space, line feeds and punctuation removed from both ends ("  chrome. " -> "chrome"),
// the rule spoken and typed names share.
QString trimPunctuation(const QString &text);
// Blanks removed from both ends; line feeds at the ends are kept.
QString trimBlanks(const QString &text);
// Spaces and tabs removed from both ends; line breaks stay.
QString trimSpacesAndTabs(const QString &text);

} // namespace TextRules
