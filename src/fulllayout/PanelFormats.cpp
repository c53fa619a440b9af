#include "fulllayout/PanelFormats.h"

#include <cmath>

namespace PanelFormats {

QString percent(double value) {
    const double cut = std::trunc(value * 100);
    // No "-0%" for a value just below zero.
    return QString::number(cut == 0 ? 0.0 : cut, 'f', 0) + QLatin1Char('%');
}

QString signedOffset(double value) {
    return QString::asprintf("%+.2f", value);
}

QString speed(double value) {
    return QString::asprintf("%.2fx", value);
}

QString seconds(double value) {
    return QString::asprintf("%.1fs", value);
}

} // namespace PanelFormats
