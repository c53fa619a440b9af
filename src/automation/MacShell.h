#pragma once

#include "platform/ChildProcess.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

// Runs command-line tools as child processes and returns what they printed, trimmed. Every
// failure is an absent result; callers fall back to their defaults. Each run has a time limit,
// after which the tool is stopped and counts as failed.
namespace MacShell {

// The tool's output whatever its exit status; absent when it could not start, ran out of
// time or printed something that is not UTF-8.
QCoro::Task<std::optional<QString>>
runCommand(QString path, QStringList args,
           std::chrono::milliseconds limit = ChildProcess::defaultLimit);

// Runs AppleScript through osascript; absent as well when osascript exits with an error,
// whatever it printed.
QCoro::Task<std::optional<QString>>
runAppleScript(QString source, std::chrono::milliseconds limit = ChildProcess::defaultLimit);

// The trimmed output of a finished run, or absent (see above).
std::optional<QString> outputOf(const ChildProcessResult &run, bool requireSuccess);

} // namespace MacShell
