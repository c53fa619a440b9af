#pragma once

#include "automation/DesktopAction.h"

#include <optional>

// The AppleScript of the system actions (SystemActions): whole scripts, run without an
// application block around them.
namespace SystemEventsScripts {

std::optional<QString> render(const DesktopAction &action);

} // namespace SystemEventsScripts
