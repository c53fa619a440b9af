/*
 * Lays the generated portraits out as a grid, one row per character and one column per entry of
 * columns(). The pictures are read back from artDir instead of being painted, so the art must have
 * been generated first. The top strip and the first column hold the labels.
 */
#include "ContactSheet.h"

#include "CharacterStyle.h"
#include "PaintKit.h"

#include <QDir>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace {

struct Column {
    QString label;
    Expression expression;
    int frame;
};

QList<Column> columns() {
    QList<Column> result;
    for (Expression expression : Expressions::all())
        result.append({Expressions::name(expression), expression, 0});
    // Starts at 1 because the neutral column already shows frame 0. Eleven expressions and three
    // talking frames make 14 columns.
    for (int frame = 1; frame < Expressions::kMouthFrames; ++frame)
        result.append({QStringLiteral("talk %1").arg(frame), Expression::Neutral, frame});
    return result;
}

} // namespace

QImage ContactSheet::build(const QString &artDir, int cellSize) {
    const QList<CharacterStyle> cast = CharacterStyle::all();
    const QList<Column> cols = columns();
    const int labelWidth = cellSize;
    const int header = cellSize / 4;
    // With a cell of 160 and five characters the sheet is 160 + 14 × 160 = 2400 wide and 40 + 5 ×
    // 160 = 840 high.
    QImage sheet(labelWidth + cols.size() * cellSize, header + cast.size() * cellSize,
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor("#14121C"));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    // The portraits are usually far larger than a cell, and without smoothing the reduction would
    // look jagged.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font("Quicksand");
    // The lower bound of 9 pixels keeps labels readable in small cells; a cell of 160 gives 17.
    font.setPixelSize(qMax(9, cellSize / 9));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor("#F2EEF8"));

    for (int c = 0; c < cols.size(); ++c)
        painter.drawText(QRect(labelWidth + c * cellSize, 0, cellSize, header), Qt::AlignCenter,
                         cols[c].label);
    for (int r = 0; r < cast.size(); ++r) {
        const CharacterStyle &style = cast[r];
        const QRect row(0, header + r * cellSize, sheet.width(), cellSize);
        QLinearGradient backdrop(row.topLeft(), row.bottomRight());
        backdrop.setColorAt(0, style.color1);
        backdrop.setColorAt(1, PaintKit::mix(style.color1, style.color2, 0.55));
        // The inset of one pixel above and below leaves a thin dark line between rows.
        painter.fillRect(row.adjusted(0, 1, 0, -1), backdrop);
        painter.setPen(QColor("#FFFFFF"));
        painter.drawText(QRect(0, row.top(), labelWidth, cellSize), Qt::AlignCenter,
                         style.name + "\n" + style.artPrefix);
        for (int c = 0; c < cols.size(); ++c) {
            const QString base = Expressions::framePrefix(style.artPrefix, cols[c].expression);
            QImage frame(
                QDir(artDir).filePath(base + "_" + QString::number(cols[c].frame) + ".png"));
            // For a column of frame 0 this asks for the same file again. If that is missing too,
            // the null image draws nothing and the cell shows the bare backdrop.
            if (frame.isNull()) // a still mouth without talking frames: show the closed one
                frame = QImage(QDir(artDir).filePath(base + "_0.png"));
            painter.drawImage(QRect(labelWidth + c * cellSize, row.top(), cellSize, cellSize),
                              frame);
        }
    }
    return sheet;
}
