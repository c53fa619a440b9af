#include "ai/PartialReplyFilter.h"

#include "core/NaliaStore.h"

#include <QRegularExpression>

// Every tag starts at a "[" and ends at the first "]" after it. So where each "[" so far has a
// "]" after it, and still has one once the tags are taken out, later text cannot join what came
// before into a tag, nor cut it off as the start of an unfinished one: that part is settled.

namespace {

const QRegularExpression &actionTag() {
    static const QRegularExpression pattern(QStringLiteral("\\[\\s*Action\\s*:[^\\]]*\\]"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Whether some "[" has no "]" after it.
bool leavesBracketOpen(const QString &text) {
    return text.indexOf(QLatin1Char('['), text.lastIndexOf(QLatin1Char(']')) + 1) >= 0;
}

// The last place at or after `from` where `text` has `opening` (a "[" and a word, compared
// without regard to case). Only the brackets are visited.
qsizetype lastOpeningOf(QStringView text, QLatin1String opening, qsizetype from) {
    for (qsizetype at = text.lastIndexOf(QLatin1Char('[')); at >= from && at >= 0;
         at = at > 0 ? text.lastIndexOf(QLatin1Char('['), at - 1) : -1) {
        if (text.sliced(at).startsWith(opening, Qt::CaseInsensitive))
            return at;
    }
    return -1;
}

// Where the reply's own text begins: after its opening tag when it starts with a "[", else at
// its first visible character; -1 while that has not arrived.
qsizetype bodyStart(const QString &text) {
    qsizetype first = 0;
    while (first < text.size() && text.at(first).isSpace())
        ++first;
    if (first == text.size())
        return -1;
    if (text.at(first) != QLatin1Char('['))
        return first;
    const qsizetype close = text.indexOf(QLatin1Char(']'), first);
    return close < 0 ? -1 : close + 1;
}

} // namespace

QString PartialReplyFilter::shown(const QString &textSoFar) {
    if (m_settledUpTo < 0) {
        m_settledUpTo = bodyStart(textSoFar);
        if (m_settledUpTo < 0)
            return {};
    }
    QString rest = textSoFar.sliced(qMin(m_settledUpTo, textSoFar.size()));
    settle(rest);

    rest = NaliaStore::withoutMemoryTags(rest);
    if (const qsizetype unfinished = NaliaStore::unfinishedMemoryTag(rest); unfinished >= 0)
        rest.truncate(unfinished);
    rest.remove(actionTag());
    const qsizetype unfinished =
        lastOpeningOf(rest, QLatin1String("[Action"), rest.lastIndexOf(QLatin1Char(']')) + 1);
    if (unfinished >= 0)
        rest.truncate(unfinished);
    rest.remove(QLatin1Char('*'));
    return QString(m_settled + rest).trimmed();
}

// Moves the longest start of `rest` in which every "[" is closed, before and after the tags are
// taken out, into the settled part.
void PartialReplyFilter::settle(QString &rest) {
    const qsizetype firstOpen =
        rest.indexOf(QLatin1Char('['), rest.lastIndexOf(QLatin1Char(']')) + 1);
    const qsizetype end = firstOpen < 0 ? rest.size() : firstOpen;
    if (end == 0)
        return;
    const QString withoutMemory = NaliaStore::withoutMemoryTags(rest.first(end));
    if (leavesBracketOpen(withoutMemory))
        return;
    QString withoutTags = withoutMemory;
    withoutTags.remove(actionTag());
    if (leavesBracketOpen(withoutTags))
        return;
    withoutTags.remove(QLatin1Char('*'));
    m_settled += withoutTags;
    m_settledUpTo += end;
    rest.remove(0, end);
}
