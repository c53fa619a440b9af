#include "fulllayout/HeadFit.h"

#include <QList>
#include <QTextBoundaryFinder>
#include <QTextLayout>

namespace HeadFit {

namespace {

const QString ellipsis = QStringLiteral("…");

// Where each line of `text` begins, wrapped at `width`; after `limit` lines the rest is not
// laid out (the list then holds limit + 1 starts).
QList<qsizetype> lineStarts(const QString &text, const QFont &font, double width, qsizetype limit) {
    QString laidOut = text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<qsizetype> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid() && starts.size() <= limit;
         line = layout.createLine()) {
        line.setLineWidth(width);
        starts.append(line.textStart());
    }
    layout.endLayout();
    return starts;
}

// The starts of the characters after `from` (a character start itself), up to the end.
QList<qsizetype> graphemeStartsAfter(const QString &text, qsizetype from) {
    QList<qsizetype> starts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(from);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size();
         at = finder.toNextBoundary())
        starts.append(at);
    return starts;
}

} // namespace

int lineCount(const QString &text, const QFont &font, double width) {
    return int(lineStarts(text, font, width, text.size() + 1).size());
}

QString fit(const QString &text, const QFont &font, double width, int maxLines) {
    // Each trial lays out no more than one line past the limit, however long the text.
    if (width < 1 || maxLines < 1 || lineStarts(text, font, width, maxLines).size() <= maxLines)
        return text;
    const QList<qsizetype> candidates = graphemeStartsAfter(text, 0);
    const auto fits = [&](qsizetype start) {
        return lineStarts(ellipsis + text.mid(start), font, width, maxLines).size() <= maxLines;
    };
    // Fewer characters take no more lines, so the first start that fits is found by halving.
    qsizetype low = 0;
    qsizetype high = candidates.size();
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        if (fits(candidates.at(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    if (low == candidates.size())
        return candidates.isEmpty() ? text : ellipsis + text.mid(candidates.last());
    return ellipsis + text.mid(candidates.at(low));
}

} // namespace HeadFit
