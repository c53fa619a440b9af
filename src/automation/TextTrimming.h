#pragma once

#include <QString>

// Trimming rules that spoken and typed names share.
namespace TextTrimming {

// White space, line feeds and punctuation removed from both ends ("  chrome. " -> "chrome").
QString trimPunctuation(const QString &text);

// Blanks removed from both ends; line feeds at the ends are kept.
QString trimBlanks(const QString &text);

} // namespace TextTrimming
