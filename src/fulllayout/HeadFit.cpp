/*
 * Shortens text from the front by measuring real line layouts rather than estimating widths. The
 * possible cuts are the character boundaries inside the text, and a binary search over them finds
 * the earliest one whose remainder, with its ellipsis, stays within the line limit.
 */
#include "fulllayout/HeadFit.h"

#include <QList>
#include <QTextBoundaryFinder>
#include <QTextLayout>

namespace HeadFit {

namespace {

const QString ellipsis = QStringLiteral("…");

// Leaves out position 0 and the end of the text, so each cut removes something and keeps
// something: "abc" gives 1 and 2.
QList<qsizetype> graphemeStarts(const QString &text) {
    QList<qsizetype> starts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size();
         at = finder.toNextBoundary())
        starts.append(at);
    return starts;
}

} // namespace

int lineCount(const QString &text, const QFont &font, double width) {
    QString laidOut = text;
    // QTextLayout does not break lines at a newline character, only at the Unicode line separator.
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the next createLine, which continues where this line ended.
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

QString fit(const QString &text, const QFont &font, double width, int maxLines) {
    if (width < 1 || maxLines < 1 || lineCount(text, font, width) <= maxLines)
        return text;
    const QList<qsizetype> starts = graphemeStarts(text);
    // The ellipsis is measured too, since it can push a word onto another line.
    const auto fits = [&](qsizetype start) {
        return lineCount(ellipsis + text.mid(start), font, width) <= maxLines;
    };
    // Fewer characters take no more lines, so the first start that fits is found by halving.
    qsizetype low = 0;
    qsizetype high = starts.size();
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        if (fits(starts.at(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    // No cut fits, so the last character is shown behind the ellipsis even though it exceeds the
    // limit; text without an inner boundary comes back whole.
    if (low == starts.size())
        return starts.isEmpty() ? text : ellipsis + text.mid(starts.last());
    return ellipsis + text.mid(starts.at(low));
}

} // namespace HeadFit
