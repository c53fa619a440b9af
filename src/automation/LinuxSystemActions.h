#pragma once

#include "automation/LinuxActionDomain.h"

// The system actions on Linux: the default sink's volume through pactl, the appearance through
// the settings portal and GNOME's color-scheme key.
class LinuxSystemActions : public LinuxActionDomain {
public:
    bool handles(const DesktopAction &action) const override;
    QCoro::Task<DesktopOutcome> perform(DesktopAction action) override;
};
