#pragma once

#include "automation/DesktopAction.h"

#include <QCoroTask>
#include <QUrl>

// Carries desktop actions out. Two hosts exist: LinuxDesktopHost, which uses the desktop's own
// services, and AppleScriptHost, which renders each action to AppleScript and runs it.
// MacControl hands a host one action at a time; a host may suspend while it works but must
// always come back with an outcome, never throw, and answer an action it does not know with
// DesktopOutcome::notSupported.
class DesktopHost {
public:
    virtual ~DesktopHost() = default;

    virtual QCoro::Task<DesktopOutcome> perform(DesktopAction action,
                                                ActionAddressing addressing) = 0;

    // Where the user grants this program the control of other applications; empty where the
    // desktop asks no such permission.
    virtual QUrl automationSettingsUrl() const = 0;
};
