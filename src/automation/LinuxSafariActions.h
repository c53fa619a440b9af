#pragma once

#include "automation/LinuxActionDomain.h"

// The browser's tabs on Linux. Browsers here offer no desktop-wide interface for reading their
// tabs, so every such action is answered with an error that says so, never a made-up list.
class LinuxSafariActions : public LinuxActionDomain {
public:
    bool handles(const DesktopAction &action) const override;
    QCoro::Task<DesktopOutcome> perform(DesktopAction action) override;
};
