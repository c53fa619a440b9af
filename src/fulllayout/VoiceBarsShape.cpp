/*
 * Turns a voice level and per-bar weights into the widths and heights of the level meter's bars.
 * The setters drop input that is unchanged or of the wrong length and signal the rest, and the bar
 * lists are computed from the stored values on each read.
 */
#include "fulllayout/VoiceBarsShape.h"

#include <algorithm>

void VoiceBarsShape::setLevel(double level) {
    level = std::clamp(level, 0.0, 1.0);
    if (level == m_level)
        return;
    m_level = level;
    Q_EMIT levelChanged();
}

void VoiceBarsShape::setWidths(const QList<double> &widths) {
    if (widths.size() != barCount || widths == m_widths)
        return;
    m_widths = widths;
    Q_EMIT shapeChanged();
    Q_EMIT levelChanged();
}

void VoiceBarsShape::setShapes(const QList<double> &shapes) {
    if (shapes.size() != barCount || shapes == m_shapes)
        return;
    m_shapes = shapes;
    Q_EMIT shapeChanged();
    // Heights depend on the shapes too, and barHeights is notified by levelChanged.
    Q_EMIT levelChanged();
}

QList<double> VoiceBarsShape::barWidths() const {
    QList<double> widths;
    for (const double weight : m_widths)
        widths.append(2 * weight);
    return widths;
}

QList<double> VoiceBarsShape::barHeights() const {
    QList<double> heights;
    // At level 0.5 a shape of 0.8 gives 16 × 0.5 × 0.8 = 6.4; at level 0.25 it gives 3.2, and a
    // shape of 0.7 gives 2.8, raised to 3.
    for (const double shape : m_shapes)
        heights.append(std::max(height * m_level * shape, minimumBarHeight));
    return heights;
}
