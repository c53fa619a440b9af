#include "ai/PartialReplyFilter.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <random>

namespace {

// The rules as they read for one whole text, applied from scratch: the filter must give the
// same text after every piece of a stream.
QString shownFromScratch(const QString &text) {
    static const QRegularExpression memoryTag(QStringLiteral(R"(\[\s*Remember\s*:\s*([^\]]+)\])"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression actionTag(QStringLiteral("\\[\\s*Action\\s*:[^\\]]*\\]"),
                                              QRegularExpression::CaseInsensitiveOption |
                                                  QRegularExpression::UseUnicodePropertiesOption);
    QString shown = text.trimmed();
    if (shown.startsWith(u'[')) {
        const qsizetype close = shown.indexOf(u']');
        shown = close < 0 ? QString() : shown.mid(close + 1);
    }
    shown.remove(memoryTag);
    const qsizetype memory = shown.lastIndexOf(QLatin1String("[Remember"), -1, Qt::CaseInsensitive);
    if (memory >= 0 && shown.indexOf(u']', memory) < 0)
        shown.truncate(memory);
    shown = shown.trimmed();
    shown.remove(actionTag);
    const qsizetype from = shown.lastIndexOf(u']') + 1;
    for (qsizetype at = shown.lastIndexOf(u'['); at >= from && at >= 0;
         at = at > 0 ? shown.lastIndexOf(u'[', at - 1) : -1) {
        if (shown.sliced(at).startsWith(QLatin1String("[Action"), Qt::CaseInsensitive)) {
            shown.truncate(at);
            break;
        }
    }
    shown.remove(u'*');
    return shown.trimmed();
}

// A reply made of words, tags, half tags and stray brackets, as a model might stream them.
QString randomReply(std::mt19937 &random) {
    static const QStringList bits = {"[Happy]",
                                     "[",
                                     "]",
                                     " ",
                                     "  ",
                                     "\n",
                                     "\t",
                                     "*",
                                     "word",
                                     "Ünï",
                                     "😀",
                                     ":",
                                     "|",
                                     "[Remember:",
                                     "[remember :",
                                     " likes tea",
                                     "[Action:",
                                     "[ACTION : play_music | jazz]",
                                     "[Action",
                                     "[Remember",
                                     "Remember",
                                     "Action",
                                     "[x",
                                     "x]",
                                     "[Action: pause]",
                                     "[Remember: fact]",
                                     "\u00a0"};
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<qsizetype> pick(0, bits.size() - 1);
    QString reply;
    for (int n = length(random); n > 0; --n)
        reply += bits[pick(random)];
    return reply;
}

} // namespace

TEST(PartialReplyFilter, EveryStepOfAStreamShowsWhatTheWholeTextSoFarShows) {
    std::mt19937 random(20250301);
    for (int round = 0; round < 3000; ++round) {
        const QString reply = randomReply(random);
        PartialReplyFilter filter;
        std::uniform_int_distribution<qsizetype> step(1, 6);
        for (qsizetype end = 0; end < reply.size();) {
            end = qMin(reply.size(), end + step(random));
            if (end < reply.size() && reply.at(end).isLowSurrogate())
                ++end; // the stream delivers whole characters
            const QString soFar = reply.first(end);
            ASSERT_EQ(filter.shown(soFar), shownFromScratch(soFar))
                << "after " << soFar.toStdString();
        }
    }
}
