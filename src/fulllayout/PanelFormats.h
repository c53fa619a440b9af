#pragma once

#include <QString>

// How the settings panel's sliders write their values. Values outside a slider's range (the
// settings window allows other ranges for the same fields) are written as they are.
namespace PanelFormats {

// The value × 100 cut towards zero, then "%": 0.999 is "99%", 1.15 is "114%".
QString percent(double value);
// "+0.00", "-0.35".
QString signedOffset(double value);
// "1.00x".
QString speed(double value);
// "1.8s".
QString seconds(double value);

} // namespace PanelFormats
