/*
 * Narrows two indexes towards each other, then copies what lies between them.
 */
#include "characters/SpaceTrim.h"

namespace {

bool isSpaceOrTab(QChar c) {
    return c == u' ' || c == u'\t';
}

} // namespace

QString trimSpacesAndTabs(const QString &text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isSpaceOrTab(text[start]))
        ++start;
    // Stopping at start makes text of only spaces and tabs come out empty.
    while (end > start && isSpaceOrTab(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}
