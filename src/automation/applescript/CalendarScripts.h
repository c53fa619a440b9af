#pragma once

#include "automation/DesktopAction.h"

#include <optional>

// The AppleScript bodies of the Calendar actions (CalendarActions), sent inside a block
// addressed to Calendar. The title and calendar name are escaped for their string literals.
namespace CalendarScripts {

std::optional<QString> render(const DesktopAction &action);

} // namespace CalendarScripts
