/*
 * Routes a desktop action to one of five built-in domains. The constructor fixes the order in
 * which they are asked, and perform walks that order, so a domain added later is reached only by
 * actions the earlier ones decline.
 */
#include "automation/LinuxDesktopHost.h"

#include "automation/LinuxCalendarActions.h"
#include "automation/LinuxMusicActions.h"
#include "automation/LinuxNotesActions.h"
#include "automation/LinuxSafariActions.h"
#include "automation/LinuxSystemActions.h"

LinuxDesktopHost::LinuxDesktopHost() {
    addDomain(std::make_unique<LinuxSystemActions>());
    addDomain(std::make_unique<LinuxCalendarActions>());
    addDomain(std::make_unique<LinuxSafariActions>());
    addDomain(std::make_unique<LinuxMusicActions>());
    addDomain(std::make_unique<LinuxNotesActions>());
}

void LinuxDesktopHost::addDomain(std::unique_ptr<LinuxActionDomain> domain) {
    m_domains.push_back(std::move(domain));
}

QCoro::Task<DesktopOutcome> LinuxDesktopHost::perform(DesktopAction action, ActionAddressing) {
    for (const auto &domain : m_domains) {
        if (domain->handles(action))
            co_return co_await domain->perform(std::move(action));
    }
    // The action is still whole here, since it is moved away only on the branch that returns.
    co_return unsupportedOutcome(action);
}
