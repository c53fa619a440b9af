/*
 * Draws the burst from the time alone: each tick asks for a repaint, and each repaint works out
 * every piece anew from the seconds elapsed. As no piece keeps state between frames, a late or
 * lost frame does not disturb the next. Setting the start ticks at once, which starts the timer,
 * and the first tick after the burst's end stops it.
 */
#include "app/ConfettiBurst.h"

#include <QPainter>
#include <cmath>

ConfettiBurst::Piece ConfettiBurst::piece(int index, double t, const QSizeF &canvas) {
    // The fraction of a large multiple of a sine scatters neighbouring indices while staying
    // repeatable. Index 0 gives r = 0: it flies straight to the right at the top speed of 680.
    const double seed = std::sin(12.9898 * index) * 43758.5453;
    const double r = seed - std::trunc(seed); // keeps the sign: -1 < r < 1
    const double direction = 2 * M_PI * r;
    const double speed = std::abs(std::cos(12.9898 * index * 1.7)) * 420 + 260;
    // Speeds run from 260 to 680 units a second; the last term is the fall, 130 units after half a
    // second and 520 after one.
    const QPointF position(0.5 * canvas.width() + t * speed * std::cos(direction),
                           0.42 * canvas.height() + t * speed * std::sin(direction) + 520 * t * t);
    const bool round = index % 4 == 0;
    const double width = index % 3 == 0 ? 6 : 9;
    const QRectF shape = round ? QRectF(-4, -4, 8, 8) : QRectF(-width / 2, -3, width, 5);
    // Adding the index gives the pieces different starting angles; opacity falls evenly, to 0.5 at
    // 0.8 seconds.
    return {position, 8 * t + index, std::max(0.0, 1 - t / duration), shape, round};
}

ConfettiBurst::ConfettiBurst(QQuickItem *parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    m_clock.setInterval(16);
    m_clock.setTimerType(Qt::PreciseTimer);
    connect(&m_clock, &QTimer::timeout, this, &ConfettiBurst::tick);
}

void ConfettiBurst::setStart(const QDateTime &start) {
    if (start == m_start)
        return;
    m_start = start;
    Q_EMIT startChanged();
    tick();
}

void ConfettiBurst::setColors(const QVariantList &colors) {
    if (colors == m_colors)
        return;
    m_colors = colors;
    Q_EMIT colorsChanged();
    update();
}

// Without a valid start the burst counts as over. A start in the future gives a negative time,
// which keeps the clock running while paint() holds the pieces at their origin.
double ConfettiBurst::elapsed() const {
    if (!m_start.isValid())
        return duration;
    return m_start.msecsTo(QDateTime::currentDateTimeUtc()) / 1000.0;
}

void ConfettiBurst::tick() {
    const bool burning = elapsed() < duration;
    // Acts when the state differs from the timer's, so runningChanged is sent once at each turn.
    if (burning != m_clock.isActive()) {
        if (burning)
            m_clock.start();
        else
            m_clock.stop();
        Q_EMIT runningChanged();
    }
    // Also needed on the tick that stops the clock: that repaint draws nothing and so clears the
    // last frame.
    update();
}

void ConfettiBurst::paint(QPainter *painter) {
    const double t = std::max(0.0, elapsed());
    if (t >= duration || m_colors.isEmpty())
        return;
    painter->setPen(Qt::NoPen);
    for (int i = 0; i < pieceCount; ++i) {
        const Piece p = piece(i, t, size());
        painter->save();
        painter->setOpacity(p.opacity);
        painter->translate(p.position);
        painter->rotate(qRadiansToDegrees(p.angle));
        painter->setBrush(m_colors.at(i % m_colors.size()).value<QColor>());
        if (p.round)
            painter->drawEllipse(p.shape);
        else
            painter->drawRoundedRect(p.shape, 1.5, 1.5);
        painter->restore();
    }
}
