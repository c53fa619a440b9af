/*
 * Starts a child process, waits for it and reduces the result to optional text. Both runners end
 * in outputOf and differ in whether a non-zero exit status discards the output.
 */
#include "automation/MacShell.h"

#include "automation/applescript/AppleScriptHost.h"

#include <QStringDecoder>

namespace MacShell {

std::optional<QString> outputOf(const ChildProcessResult &run, bool requireSuccess) {
    if (!run.finished() || (requireSuccess && run.exitCode != 0))
        return std::nullopt;
    // Stateless makes a character cut off at the end of the output an error instead of something
    // kept for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(run.standardOutput);
    if (decoder.hasError())
        return std::nullopt;
    // A tool that printed nothing gives an empty string, which is not the same as an absent
    // result.
    return text.trimmed();
}

QCoro::Task<std::optional<QString>> runCommand(QString path, QStringList args,
                                               std::chrono::milliseconds limit) {
    const auto run = co_await ChildProcess::run(path, args, limit);
    co_return outputOf(run, false);
}

QCoro::Task<std::optional<QString>> runAppleScript(QString source,
                                                   std::chrono::milliseconds limit) {
    const QStringList arguments = {QStringLiteral("-e"), source};
    const auto run = co_await ChildProcess::run(AppleScriptHost::osascriptPath, arguments, limit);
    co_return outputOf(run, true);
}

} // namespace MacShell
