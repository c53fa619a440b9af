#pragma once

#include <QString>

// Trimming rules that spoken and typed names share.
namespace TextTrimming {

// White space, line feeds and punctuation removed from both ends ("  chrome. " -> "chrome").
QString trimPunctuation(const QString &text);

// Blanks removed from both ends; line feeds at the ends are kept.
QString trimBlanks(const QString &text);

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

} // namespace TextTrimming
