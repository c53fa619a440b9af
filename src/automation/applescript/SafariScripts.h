#pragma once

#include "automation/DesktopAction.h"

#include <optional>

// The AppleScript bodies that read Safari's tabs (SafariActions), sent inside a block
// addressed to Safari.
namespace SafariScripts {

std::optional<QString> render(const DesktopAction &action);

} // namespace SafariScripts
