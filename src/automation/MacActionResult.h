#pragma once

#include <QString>
#include <optional>

// The outcome of one action done on the desktop, as the language model and the user read it.
// `deniedApp` is set only when the system refused this program the control of an application.
struct MacActionResult {
    QString text;
    bool ok = false;
    std::optional<QString> deniedApp;

    bool operator==(const MacActionResult &) const = default;
};
