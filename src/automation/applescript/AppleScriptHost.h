#pragma once

#include "automation/DesktopHost.h"

#include <optional>
#include <vector>

struct ChildProcessResult;

// Performs desktop actions on macOS: each action is rendered to the AppleScript of its domain,
// placed in the block its addressing asks for, and run by osascript from an argument list.
// A domain supplies a renderer that gives the script body for the actions it knows.
class AppleScriptHost : public DesktopHost {
public:
    using ScriptRenderer = std::optional<QString> (*)(const DesktopAction &);

    static inline const QString osascriptPath = QStringLiteral("/usr/bin/osascript");

    // With the renderers built into the program.
    AppleScriptHost();

    void addRenderer(ScriptRenderer renderer);

    // The whole script for the action, or nothing when no renderer knows it.
    std::optional<QString> scriptFor(const DesktopAction &action,
                                     ActionAddressing addressing) const;

    QCoro::Task<DesktopOutcome> perform(DesktopAction action, ActionAddressing addressing) override;
    QUrl automationSettingsUrl() const override;

    // Reads what osascript reported: its output without the line feed it adds, or the number
    // and message of the error it printed ("…: execution error: message (number)"); -1 and
    // "AppleScript error" stand in for what it did not say.
    static DesktopOutcome outcomeOf(const ChildProcessResult &run);

private:
    std::vector<ScriptRenderer> m_renderers;
};
