#pragma once

#include "platform/PlatformWords.h"

#include <QString>
#include <QVariantMap>
#include <optional>

// One request to another application: the application addressed, what to do and the values
// to do it with. Values always travel as data; a host never splices them into code or shell
// text except through the quoting rules of the language it speaks.
//
// `app` is the application's name as the user sees it ("Music", "System Events"); it is what a
// refusal names. Empty when no application is addressed (the system's own volume, say).
// `verb` names the action within its domain, "domain.action" ("system.setOutputVolume").
struct DesktopAction {
    QString app;
    QString verb;
    QVariantMap args;

    bool operator==(const DesktopAction &) const = default;
};

// What became of one action, in the shape an AppleScript run reports: the output on success
// (error number 0), else an error number and message.
struct DesktopOutcome {
    std::optional<QString> output;
    int errorNumber = 0;
    QString errorMessage;

    // The numbers hosts answer with when they cannot do what was asked, chosen to match the
    // Apple Event errors that mean the same ("not handled", "handler failed").
    static constexpr int notSupported = -1708;
    static constexpr int failed = -10000;

    static DesktopOutcome success(const QString &output = {}) { return {output, 0, {}}; }
    static DesktopOutcome error(int number, const QString &message) {
        return {std::nullopt, number, message};
    }

    bool ok() const { return errorNumber == 0; }
    bool operator==(const DesktopOutcome &) const = default;
};

// The answer to an action that nothing on this desktop can carry out.
inline DesktopOutcome unsupportedOutcome(const DesktopAction &action) {
    const QString target =
        action.app.isEmpty() ? QStringLiteral("This desktop") : PlatformWords::said(action.app);
    return DesktopOutcome::error(DesktopOutcome::notSupported,
                                 target + QStringLiteral(" cannot do “") + action.verb +
                                     QStringLiteral("” on this desktop."));
}

// How the action is addressed, which decides both the script around it on macOS and how a
// failure is worded (see MacControl).
enum class ActionAddressing {
    Plain,          // no application block around it
    Tell,           // inside a block addressed to the application
    TellWithHelpers // the same, with the list helpers cap and cut defined before it
};
