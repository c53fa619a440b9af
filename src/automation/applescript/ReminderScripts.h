#pragma once

#include "automation/DesktopAction.h"

#include <optional>

// The AppleScript bodies of the Reminders actions (ReminderActions), sent inside a block
// addressed to Reminders. The title and list name are escaped for their string literals.
namespace ReminderScripts {

std::optional<QString> render(const DesktopAction &action);

} // namespace ReminderScripts
