#include "core/ColorHex.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr quint64 fallbackRgb = 0xFFB0A0;

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// An unsigned 64-bit hexadecimal number with an optional "+" (or a "-" before zeros only);
// nothing when a character is not a digit or the value does not fit.
std::optional<quint64> parseHex(QStringView text) {
    bool negative = false;
    if (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-'))) {
        negative = text.front() == QLatin1Char('-');
        text = text.mid(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (const QChar c : text) {
        const int digit = hexDigit(c);
        if (digit < 0 || value > (std::numeric_limits<quint64>::max() >> 4))
            return std::nullopt;
        value = (value << 4) | quint64(digit);
    }
    if (negative && value != 0)
        return std::nullopt;
    return value;
}

int channel(float component) {
    return int(std::round(component * 255.0f));
}

} // namespace

QColor colorFromHex(const QString &hex) {
    QString digits = hex.trimmed().remove(QLatin1Char('#'));
    if (digits.size() == 3)
        digits = QString(2, digits[0]) + QString(2, digits[1]) + QString(2, digits[2]);
    const quint64 value = parseHex(digits).value_or(fallbackRgb);
    return QColor::fromRgb(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}

QString hexString(const QColor &color) {
    const QColor rgb = color.isValid() ? color.toRgb() : QColor(Qt::white);
    return QString::asprintf("#%02X%02X%02X", channel(rgb.redF()), channel(rgb.greenF()),
                             channel(rgb.blueF()));
}
