/*
 * Counts, cuts, searches and trims text with regard to Unicode characters, which may span several
 * QChars. Whole-word matching comes in two forms, a regular expression for the caller to run and a
 * direct search, and both bound a phrase by the same idea of a word character. Both pass the
 * phrase through matchable first, and the direct search does the same with the text. That
 * replacement keeps the length, so a position found in the converted text also holds in the
 * original.
 */
#include "core/TextRules.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace {

// Letters, marks, numbers and the underscore: the two functions below test for the same set.
// Change all three together, or the pattern and the direct search will disagree.
const QString wordCharacter = QStringLiteral("[\\p{L}\\p{M}\\p{N}_]");

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c.isMark() || c == u'_';
}

bool isWordCodePoint(char32_t c) {
    return QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == U'_';
}

// The code points on either side of a position of a matchable text.
char32_t codePointBefore(const QString &text, qsizetype at) {
    // Needs a position above 0. A letter stored as a surrogate pair is joined first, since neither
    // half alone counts as a letter.
    const QChar c = text.at(at - 1);
    if (c.isLowSurrogate() && at >= 2)
        return QChar::surrogateToUcs4(text.at(at - 2), c);
    return c.unicode();
}

char32_t codePointAt(const QString &text, qsizetype at) {
    const QChar c = text.at(at);
    if (c.isHighSurrogate() && at + 1 < text.size())
        return QChar::surrogateToUcs4(c, text.at(at + 1));
    return c.unicode();
}

} // namespace

namespace TextRules {

// A text shorter than the limit comes back whole, because toNextBoundary() answers -1 past the
// end. An "e" with a combining accent counts as one character, so the cut cannot separate them.
QString leadingCharacters(const QString &text, int count) {
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    for (int i = 0; i < count; ++i) {
        if (graphemes.toNextBoundary() < 0)
            return text;
    }
    return text.left(graphemes.position());
}

qsizetype characterCount(const QString &text) {
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (graphemes.toNextBoundary() > 0)
        ++count;
    return count;
}


// "cat" gets a guard on both sides, while "c++" gets only the one in front, because "+" is no word
// character. With OptionalPlural the "s?" stands before the closing guard, so "cats" matches and
// "catsup" does not. A blank phrase gives an empty pattern, which would match anywhere if it were
// run.
QString wholeWordPattern(const QString &phrase, WordEnding ending) {
    const QString core = matchable(phrase.trimmed());
    if (core.isEmpty())
        return {};
    QString text;
    if (isWordCharacter(core.front()))
        text += u"(?<!" + wordCharacter + u')';
    text += QRegularExpression::escape(core);
    if (isWordCharacter(core.back())) {
        if (ending == WordEnding::OptionalPlural)
            text += u"s?";
        text += u"(?!" + wordCharacter + u')';
    }
    return text;
}

std::optional<qsizetype> findWholeWord(const QString &text, const QString &phrase,
                                       Qt::CaseSensitivity sensitivity) {
    const QString core = matchable(phrase.trimmed());
    if (core.isEmpty())
        return std::nullopt;
    const QString searched = matchable(text);
    const bool boundedBefore = isWordCharacter(core.front());
    const bool boundedAfter = isWordCharacter(core.back());
    // A rejected hit moves the search on by one position: "cat" in "concat cat" is refused at 3,
    // after the "n", and found at 7.
    for (qsizetype at = searched.indexOf(core, 0, sensitivity); at >= 0;
         at = searched.indexOf(core, at + 1, sensitivity)) {
        const qsizetype end = at + core.size();
        if (boundedBefore && at > 0 && isWordCodePoint(codePointBefore(searched, at)))
            continue;
        if (boundedAfter && end < searched.size() && isWordCodePoint(codePointAt(searched, end)))
            continue;
        return at;
    }
    return std::nullopt;
}

// Half a surrogate pair makes the text invalid UTF-16, which the regular expression engine refuses
// to match. Each stray half is replaced by one QChar, and complete pairs are skipped over.
QString matchable(QString text) {
    for (qsizetype at = 0; at < text.size(); ++at) {
        const bool wholePair = text.at(at).isHighSurrogate() && at + 1 < text.size() &&
                               text.at(at + 1).isLowSurrogate();
        if (wholePair)
            ++at;
        else if (text.at(at).isSurrogate())
            text[at] = QChar::ReplacementCharacter;
    }
    return text;
}


QString trimPunctuation(const QString &text) {
    return trimEnds(text, [](QChar c) { return c.isSpace() || c.isPunct(); });
}

// Line breaks are not in the set, so they are not trimmed as blanks.
QString trimBlanks(const QString &text) {
    return trimEnds(text, [](QChar c) { return c.isSpace() && c != u'\n' && c != u'\r'; });
}

// Narrower than trimBlanks: a no-break space, which isSpace() accepts, is not in this set.
QString trimSpacesAndTabs(const QString &text) {
    return trimEnds(text, [](QChar c) { return c == u' ' || c == u'\t'; });
}

} // namespace TextRules
