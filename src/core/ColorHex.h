#pragma once

#include <QColor>
#include <QString>

// Colours of the settings and tables are kept as hex text such as "#FFD36B".

// An opaque sRGB colour from hex text: blanks around it and every "#" are ignored, three
// digits stand for six, and the last six digits of the number give red, green and blue.
// Text that is not a hexadecimal number gives the fallback #FFB0A0.
QColor colorFromHex(const QString &hex);

// "#RRGGBB" in upper case; the opacity is not written. An invalid colour gives "#FFFFFF".
QString hexString(const QColor &color);
