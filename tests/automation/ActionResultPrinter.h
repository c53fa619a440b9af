#pragma once

#include "automation/MacActionResult.h"

#include <ostream>

// GoogleTest shows results in failure messages as their three fields.
inline void PrintTo(const MacActionResult &result, std::ostream *out) {
    *out << "{\"" << result.text.toStdString() << "\", " << (result.ok ? "ok" : "failed");
    if (result.deniedApp)
        *out << ", denied " << result.deniedApp->toStdString();
    *out << '}';
}
