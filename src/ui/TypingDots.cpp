/*
 * Computes the look of each dot from the time alone and paints the three as a centred row. dot()
 * holds the whole animation and keeps no state; paintSpilled() samples it for each frame that the
 * base class requests through redraw().
 */
#include "ui/TypingDots.h"

#include <QPainter>
#include <array>
#include <cmath>

// s swings between 0 and 1 with a period of 2π / 5.5, about 1.14 seconds, and each further dot
// lags by 0.65 / 5.5, about 0.12 seconds. At s = 0 a dot is 7 points wide, scaled by 0.72 and not
// lifted; at s = 1 it is 9 points, scaled by 1.10 and lifted by 5.
TypingDots::Dot TypingDots::dot(int index, double t) {
    const double s = (std::sin(5.5 * t - 0.65 * index) + 1) / 2;
    return {0.55 + 0.45 * s, 7 + 2 * s, 0.72 + 0.38 * s, 5 * s};
}

TypingDots::TypingDots(QQuickItem *parent)
    : WallClockItem(parent) {
    // Room for the widest row, with each dot at 9 points: 3 × 9 + 2 × 5 = 37 by 28. The layout
    // therefore stays still while the dots grow and shrink.
    setImplicitSize(count * 9 + (count - 1) * spacing, rowHeight);
}

void TypingDots::setColor(const QColor &color) {
    if (color == m_color)
        return;
    m_color = color;
    redraw();
    Q_EMIT colorChanged();
}

// The row is centred in the item; each dot's frame grows with its bounce, as the row does.
void TypingDots::paintSpilled(QPainter &painter, const QRectF &bounds) {
    // Read once, so that the three dots belong to the same instant and the row width fits the dots
    // drawn below.
    const double t = now();
    std::array<Dot, count> dots;
    double rowWidth = (count - 1) * spacing;
    for (int i = 0; i < count; ++i) {
        dots[i] = dot(i, t);
        rowWidth += dots[i].side;
    }
    painter.setPen(Qt::NoPen);
    double x = bounds.center().x() - rowWidth / 2;
    for (const Dot &d : dots) {
        // y grows downwards, so the lift is subtracted. At its peak a dot's centre is 5 above the
        // middle and its radius is 9 × 1.10 / 2 = 4.95, so in a row 28 high its top stays about 4
        // points below the edge, which is why no vertical spill is needed.
        const QPointF centre(x + d.side / 2, bounds.center().y() - d.lift);
        const double radius = d.side * d.scale / 2;
        QColor fill = m_color;
        // Multiplied with the colour's own alpha, so a translucent colour stays translucent: 0.5
        // with a dot opacity of 0.55 gives 0.275.
        fill.setAlphaF(float(fill.alphaF() * d.opacity));
        painter.setBrush(fill);
        painter.drawEllipse(centre, radius, radius);
        x += d.side + spacing;
    }
}
