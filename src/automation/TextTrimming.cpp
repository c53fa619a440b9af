#include "automation/TextTrimming.h"

namespace {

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

} // namespace

namespace TextTrimming {

QString trimPunctuation(const QString &text) {
    return trimEnds(text, [](QChar c) { return c.isSpace() || c.isPunct(); });
}

QString trimBlanks(const QString &text) {
    return trimEnds(text, [](QChar c) { return c.isSpace() && c != u'\n' && c != u'\r'; });
}

} // namespace TextTrimming
