/*
 * Queues desktop actions and words their results. run, tell and tellWithHelpers all go through the
 * local perform, which waits for its turn in the lane, runs the action on the current host and
 * returns the raw outcome. The two tell forms then pass that outcome to resultOf, which separates
 * success, refusal and other errors. Host and lane live in one shared worker, built on first use.
 */
#include "automation/MacControl.h"

#include "automation/DesktopHost.h"
#include "automation/LinuxDesktopHost.h"
#include "automation/SerialLane.h"
#include "automation/applescript/AppleScriptHost.h"
#include "platform/DesktopOpener.h"
#include "platform/PlatformWords.h"

#include <QFileInfo>

namespace {

constexpr int automationRefused = -1743;
constexpr int applicationNotAllowed = -10004;

// The gate's one worker: the host and the lane that keeps its actions one at a time.
struct ActionWorker {
    std::shared_ptr<DesktopHost> host;
    SerialLane lane;
};

std::shared_ptr<DesktopHost> hostForThisSystem() {
    if (QFileInfo(AppleScriptHost::osascriptPath).isExecutable())
        return std::make_shared<AppleScriptHost>();
    return std::make_shared<LinuxDesktopHost>();
}

// The static local is built by whichever call comes first, so even a call to useHost first creates
// the default host and then replaces it.
ActionWorker &worker() {
    static ActionWorker instance{hostForThisSystem(), {}};
    return instance;
}

QCoro::Task<DesktopOutcome> perform(DesktopAction action, ActionAddressing addressing) {
    ActionWorker &gate = worker();
    // The turn stays in scope until the outcome is ready. The host is read only after the wait, so
    // an action queued before useHost runs on the new host.
    const auto turn = co_await gate.lane.enter();
    // The host is held for the whole action, so replacing it meanwhile cannot pull it away.
    const std::shared_ptr<DesktopHost> host = gate.host;
    DesktopOutcome outcome = co_await host->perform(std::move(action), addressing);
    // Fills in a message where the host gave none, so that the text made by resultOf does not end
    // after its colon.
    if (!outcome.ok() && outcome.errorMessage.isEmpty())
        outcome.errorMessage = PlatformWords::said(QStringLiteral("AppleScript error"));
    co_return outcome;
}

QCoro::Task<MacActionResult> addressed(DesktopAction action, ActionAddressing addressing) {
    // Copied first, because the action is moved into perform and the name is still needed for the
    // wording.
    const QString app = action.app;
    const DesktopOutcome outcome = co_await perform(std::move(action), addressing);
    co_return MacControl::resultOf(outcome, app, addressing);
}

QString refusalText(const QString &app, ActionAddressing addressing) {
    const QString opening = QStringLiteral("macOS blocked Nalia from controlling ") + app;
    if (addressing == ActionAddressing::TellWithHelpers)
        return opening +
               QStringLiteral(". Allow it in System Settings ▸ Privacy & Security ▸ Automation.");
    return opening +
           QStringLiteral(". The user must allow it in System Settings ▸ Privacy & Security ▸ "
                          "Automation ▸ Nalia ▸ ") +
           app + u'.';
}

// The second number depends on the addressing: -10004 under Tell is a refusal and names the
// application in deniedApp, while under TellWithHelpers it is worded as an ordinary error with its
// number.
bool isRefusal(int errorNumber, ActionAddressing addressing) {
    if (errorNumber == automationRefused)
        return true;
    return errorNumber == applicationNotAllowed && addressing != ActionAddressing::TellWithHelpers;
}

} // namespace

namespace MacControl {

QCoro::Task<DesktopOutcome> run(DesktopAction action) {
    return perform(std::move(action), ActionAddressing::Plain);
}

QCoro::Task<MacActionResult> tell(DesktopAction action) {
    return addressed(std::move(action), ActionAddressing::Tell);
}

QCoro::Task<MacActionResult> tellWithHelpers(DesktopAction action) {
    return addressed(std::move(action), ActionAddressing::TellWithHelpers);
}

// Success is decided first, and a missing output becomes empty text. Only a refusal fills in
// deniedApp.
MacActionResult resultOf(const DesktopOutcome &outcome, const QString &app,
                         ActionAddressing addressing) {
    if (outcome.ok())
        return {outcome.output.value_or(QString()), true, std::nullopt};
    if (isRefusal(outcome.errorNumber, addressing))
        return {refusalText(app, addressing), false, app};
    return {PlatformWords::said(app) + QStringLiteral(" error ") +
                QString::number(outcome.errorNumber) + QStringLiteral(": ") + outcome.errorMessage,
            false, std::nullopt};
}

bool hasAutomationSettings() {
    return !host().automationSettingsUrl().isEmpty();
}

void openAutomationSettings() {
    const QUrl url = host().automationSettingsUrl();
    // A host without such a place returns an empty URL, which is not valid, so the call then does
    // nothing.
    if (url.isValid())
        DesktopOpener::openUrl(url);
}

// The reference does not keep the host alive; do not hold it across a call to useHost.
DesktopHost &host() {
    return *worker().host;
}

// The pointer must not be null, since perform and host dereference it unchecked. An action already
// running finishes on the host it started with.
void useHost(std::shared_ptr<DesktopHost> host) {
    worker().host = std::move(host);
}

} // namespace MacControl
