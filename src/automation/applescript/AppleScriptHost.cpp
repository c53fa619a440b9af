/*
 * Carries a desktop action from request to outcome. The constructor fills a list of renderers; to
 * perform an action the host asks them in turn for a body, wraps the first one it gets as the
 * addressing asks, runs it through osascript and reads the result. That list is the only state,
 * and its order decides which renderer answers.
 */
#include "automation/applescript/AppleScriptHost.h"

#include "automation/applescript/AppleScriptText.h"
#include "automation/applescript/CalendarScripts.h"
#include "automation/applescript/NotesScripts.h"
#include "automation/applescript/ReminderScripts.h"
#include "automation/applescript/SafariScripts.h"
#include "automation/applescript/MusicScripts.h"
#include "automation/applescript/SystemEventsScripts.h"
#include "platform/ChildProcess.h"

#include <QRegularExpression>

namespace {

constexpr std::chrono::seconds scriptLimit{60};
constexpr int unknownError = -1;
constexpr int timedOut = -1712; // "AppleEvent timed out"

} // namespace

AppleScriptHost::AppleScriptHost() {
    addRenderer(&SystemEventsScripts::render);
    addRenderer(&NotesScripts::render);
    addRenderer(&SafariScripts::render);
    addRenderer(&ReminderScripts::render);
    addRenderer(&CalendarScripts::render);
    addRenderer(&MusicScripts::render);
}

// Appended at the end, so a renderer added later cannot replace the answer of an earlier one for
// the same action.
void AppleScriptHost::addRenderer(ScriptRenderer renderer) {
    m_renderers.push_back(renderer);
}

std::optional<QString> AppleScriptHost::scriptFor(const DesktopAction &action,
                                                  ActionAddressing addressing) const {
    for (const ScriptRenderer renderer : m_renderers) {
        if (const auto body = renderer(action))
            return AppleScriptText::script(addressing, action.app, *body);
    }
    return std::nullopt;
}

// Both parameters are taken by value, so the coroutine keeps its own copies while it is suspended.
QCoro::Task<DesktopOutcome> AppleScriptHost::perform(DesktopAction action,
                                                     ActionAddressing addressing) {
    const auto script = scriptFor(action, addressing);
    if (!script)
        co_return unsupportedOutcome(action);
    // The whole script is a single argument after -e, line feeds included.
    const QStringList arguments = {QStringLiteral("-e"), *script};
    const auto run = co_await ChildProcess::run(osascriptPath, arguments, scriptLimit);
    co_return outcomeOf(run);
}

QUrl AppleScriptHost::automationSettingsUrl() const {
    return QUrl(QStringLiteral(
        "x-apple.systempreferences:com.apple.preference.security?Privacy_Automation"));
}

DesktopOutcome AppleScriptHost::outcomeOf(const ChildProcessResult &run) {
    if (!run.started)
        return DesktopOutcome::error(unknownError, QStringLiteral("AppleScript error"));
    // Tested before success, so output from a run that was cut short is not read as an answer.
    if (run.timedOut)
        return DesktopOutcome::error(timedOut, QStringLiteral("AppleEvent timed out."));
    if (run.succeeded()) {
        QString output = QString::fromUtf8(run.standardOutput);
        // Only one line feed goes: "a\n\n" becomes "a\n", which keeps those that belong to the
        // script's own result.
        if (output.endsWith(u'\n'))
            output.chop(1);
        return DesktopOutcome::success(output);
    }
    // The greedy first group runs to the last number in parentheses: "execution error: No tab (x)
    // (-50)" gives the message "No tab (x)" and the number -50. The dot option lets a message span
    // several lines.
    static const QRegularExpression reported(QStringLiteral("error: (.*) \\((-?\\d+)\\)\\s*$"),
                                             QRegularExpression::DotMatchesEverythingOption);
    const QString printed = QString::fromUtf8(run.standardError).trimmed();
    const auto match = reported.match(printed);
    if (!match.hasMatch())
        return DesktopOutcome::error(
            unknownError, printed.isEmpty() ? QStringLiteral("AppleScript error") : printed);
    return DesktopOutcome::error(match.captured(2).toInt(), match.captured(1));
}
