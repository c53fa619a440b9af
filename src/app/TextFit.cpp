#include "app/TextFit.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

QString TextFit::lines(const QString &text, const QFont &font, qreal width, int lines) {
    if (width <= 0 || lines < 1)
        return text;
    // A line break of the text breaks the line here too; the positions stay those of `text`.
    QString laidOut = text;
    laidOut.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qsizetype lastStart = 0;
    qsizetype overflowStart = -1;
    int count = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (++count > lines) {
            overflowStart = line.textStart();
            break;
        }
        lastStart = line.textStart();
    }
    layout.endLayout();
    if (overflowStart < 0)
        return text;
    // The rest from the last line on, as one line cut to the width, ends in the ellipsis; a last
    // line that a line break ended gets one of its own.
    const QFontMetricsF metrics(font);
    QString rest = text.mid(lastStart);
    rest.replace(u'\n', u' ');
    QString cut = metrics.elidedText(rest, Qt::ElideRight, width);
    if (cut == rest) {
        const QString lastLine = text.mid(lastStart, overflowStart - lastStart).trimmed();
        cut = metrics.elidedText(lastLine + u'…', Qt::ElideRight, width);
    }
    return text.left(lastStart) + cut;
}
