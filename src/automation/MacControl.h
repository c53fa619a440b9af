#pragma once

#include "automation/DesktopAction.h"
#include "automation/MacActionResult.h"

#include <QCoroTask>
#include <memory>

class DesktopHost;

// The one gate through which every action on another application passes. Actions run one at a
// time, in the order they were submitted, on the host chosen for this desktop; callers are
// suspended while they wait, never blocked. Nothing here throws: every failure is data.
namespace MacControl {

// Carries the action out and reports its output, or its error number and message.
QCoro::Task<DesktopOutcome> run(DesktopAction action);

// Carries out an action addressed to `action.app` and words the outcome for the reader,
// recognising the system's refusal to let this program control that application.
QCoro::Task<MacActionResult> tell(DesktopAction action);
// The same for actions that use the list helpers; its refusal text is the short one, and only
// -1743 counts as a refusal.
QCoro::Task<MacActionResult> tellWithHelpers(DesktopAction action);

// Whether the desktop has a place where the user grants the control of other applications
// (the Linux desktops have none), and opens it where it has.
bool hasAutomationSettings();
void openAutomationSettings();

// The host that carries actions out: the AppleScript host where /usr/bin/osascript exists,
// else the Linux host. Chosen on first use; `useHost` replaces it (diagnostics and tests).
DesktopHost &host();
void useHost(std::shared_ptr<DesktopHost> host);

// Wording of outcomes, shared by `tell` and `tellWithHelpers`.
MacActionResult resultOf(const DesktopOutcome &outcome, const QString &app,
                         ActionAddressing addressing);

} // namespace MacControl
