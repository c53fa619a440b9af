/*
 * Both functions hand trimEnds a test for what to strip; characters inside the text are never
 * touched.
 */
#include "automation/TextTrimming.h"

namespace TextTrimming {

QString trimPunctuation(const QString &text) {
    return trimEnds(text, [](QChar c) { return c.isSpace() || c.isPunct(); });
}

QString trimBlanks(const QString &text) {
    return trimEnds(text, [](QChar c) { return c.isSpace() && c != u'\n' && c != u'\r'; });
}

} // namespace TextTrimming
