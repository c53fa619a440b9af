#pragma once

#include "automation/DesktopAction.h"

#include <QCoroTask>

// The actions of one domain (system settings, music players, notes…) as this desktop performs
// them. A domain answers in the shapes the AppleScript of the same action would return, so
// callers read one kind of answer whatever the host.
class LinuxActionDomain {
public:
    virtual ~LinuxActionDomain() = default;

    virtual bool handles(const DesktopAction &action) const = 0;
    virtual QCoro::Task<DesktopOutcome> perform(DesktopAction action) = 0;
};
