#pragma once

#include "automation/DesktopHost.h"
#include "automation/LinuxActionDomain.h"

#include <memory>
#include <vector>

// Performs desktop actions with the Linux desktop's own services. It holds one domain object
// per kind of action and hands each action to the first domain that handles it; an action that
// no domain handles is answered with DesktopOutcome::notSupported and a plain message.
// How actions are addressed makes no difference here: there is no script around them.
class LinuxDesktopHost : public DesktopHost {
public:
    // With the domains built into the program.
    LinuxDesktopHost();

    void addDomain(std::unique_ptr<LinuxActionDomain> domain);

    QCoro::Task<DesktopOutcome> perform(DesktopAction action, ActionAddressing addressing) override;
    QUrl automationSettingsUrl() const override { return {}; }

private:
    std::vector<std::unique_ptr<LinuxActionDomain>> m_domains;
};
