/*
 * Steps through Qt's grapheme boundaries from the start of the text, for a set number of steps or
 * until none are left.
 */
#include "core/UserCharacters.h"

#include <QTextBoundaryFinder>

namespace UserCharacters {

QString leading(const QString &text, int count) {
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    for (int i = 0; i < count; ++i) {
        if (graphemes.toNextBoundary() < 0)
            return text;
    }
    return text.left(graphemes.position());
}

qsizetype count(const QString &text) {
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // The finder answers -1 past the end, so empty text counts zero.
    while (graphemes.toNextBoundary() > 0)
        ++count;
    return count;
}

} // namespace UserCharacters
