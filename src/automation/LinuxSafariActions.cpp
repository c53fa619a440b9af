/*
 * Claims the two tab verbs so that they get an error naming the reason instead of the host's
 * general unsupported answer; the action's contents are ignored.
 */
#include "automation/LinuxSafariActions.h"

#include "automation/SafariActions.h"

bool LinuxSafariActions::handles(const DesktopAction &action) const {
    return action.verb == SafariActions::currentTabVerb ||
           action.verb == SafariActions::listTabsVerb;
}

QCoro::Task<DesktopOutcome> LinuxSafariActions::perform(DesktopAction) {
    co_return DesktopOutcome::error(
        DesktopOutcome::notSupported,
        QStringLiteral("This desktop offers no interface for reading the browser's tabs."));
}
