#include "automation/TextTrimming.h"

#include <QTextBoundaryFinder>

namespace TextTrimming {

QString trimPunctuation(const QString &text) {
    return trimEnds(text, [](QChar c) { return c.isSpace() || c.isPunct(); });
}

QString trimBlanks(const QString &text) {
    return trimEnds(text, [](QChar c) { return c.isSpace() && c != u'\n' && c != u'\r'; });
}

QString leadingCharacters(const QString &text, int count) {
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int taken = 0; taken < count; ++taken) {
        const qsizetype next = graphemes.toNextBoundary();
        if (next < 0)
            break;
        end = next;
    }
    return text.left(end);
}

} // namespace TextTrimming
