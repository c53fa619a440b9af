#pragma once

#include <QColor>

// The colour with its own opacity scaled: a translucent colour becomes more so.
inline QColor withOpacity(QColor color, double opacity) {
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}
