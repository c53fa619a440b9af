/*
 * Builds regular-expression text that finds a phrase as whole words, and repairs broken surrogate
 * pairs so that the text stays valid.
 */
#include "characters/WholeWords.h"

#include <QRegularExpression>

namespace {

const QString wordCharacter = QStringLiteral("[\\p{L}\\p{M}\\p{N}_]");

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c.isMark() || c == u'_';
}

} // namespace

namespace WholeWords {

QString pattern(const QString &phrase, Ending ending) {
    const QString core = matchable(phrase.trimmed());
    if (core.isEmpty())
        return {};
    QString text;
    // A boundary is set only beside a word character: "c++" gets one before the "c" but none after
    // the last plus, so it is found in "c++11".
    if (isWordCharacter(core.front()))
        text += u"(?<!" + wordCharacter + u')';
    text += QRegularExpression::escape(core);
    if (isWordCharacter(core.back())) {
        // The optional "s" stands before the look-ahead, so "joke" finds "jokes" but not
        // "jokester".
        if (ending == Ending::OptionalPlural)
            text += u"s?";
        text += u"(?!" + wordCharacter + u')';
    }
    return text;
}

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

} // namespace WholeWords
