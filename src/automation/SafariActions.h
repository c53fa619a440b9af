#pragma once

#include "automation/DesktopAction.h"

// Reading the browser's tabs, bodies for a block addressed to Safari. Outputs follow the
// AppleScript answers:
// - currentTab: "title — URL" of the front window's tab; "No Safari windows open." without one.
// - listTabs: "title — URL" and a line feed per tab of every window; "No tabs open." without.
// Opening pages does not go through these actions but through the desktop's opener.
namespace SafariActions {

inline const QString safari = QStringLiteral("Safari");

inline const QString currentTabVerb = QStringLiteral("safari.currentTab");
inline const QString listTabsVerb = QStringLiteral("safari.listTabs");

DesktopAction currentTab();
DesktopAction listTabs();

} // namespace SafariActions
