/*
 * Builds the two tab-reading requests, each without arguments; nothing runs here.
 */
#include "automation/SafariActions.h"

namespace SafariActions {

DesktopAction currentTab() {
    return {safari, currentTabVerb, {}};
}

DesktopAction listTabs() {
    return {safari, listTabsVerb, {}};
}

} // namespace SafariActions
