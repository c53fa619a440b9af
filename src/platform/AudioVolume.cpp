/*
 * Reads and sets the default sink's volume by running pactl as a child process, taking a reading
 * from the text it prints.
 */
#include "platform/AudioVolume.h"

#include "platform/ChildProcess.h"

#include <QRegularExpression>

namespace {

constexpr std::chrono::seconds pactlLimit{10};
const QString defaultSink = QStringLiteral("@DEFAULT_SINK@");

} // namespace

namespace AudioVolume {

// Finds the first digits directly followed by a percent sign: in "42598 / 65% / -11.23 dB" that is
// 65, as 42598 has no sign after it.
std::optional<int> parseVolume(const QString &pactlOutput) {
    static const QRegularExpression percent(QStringLiteral("(\\d+)%"));
    const auto match = percent.match(pactlOutput);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = match.captured(1).toInt(&ok);
    // Digits too large for an int fail the conversion and give nothing.
    return ok ? std::optional<int>(value) : std::nullopt;
}

QCoro::Task<std::optional<int>> outputVolume() {
    const QStringList arguments = {QStringLiteral("get-sink-volume"), defaultSink};
    const auto result = co_await ChildProcess::run(QStringLiteral("pactl"), arguments, pactlLimit);
    if (!result.succeeded())
        co_return std::nullopt;
    co_return parseVolume(QString::fromUtf8(result.standardOutput));
}

QCoro::Task<bool> setOutputVolume(int percent) {
    // The percent sign matters: pactl takes a bare integer as a raw volume, not a percentage.
    const QStringList arguments = {QStringLiteral("set-sink-volume"), defaultSink,
                                   QString::number(percent) + u'%'};
    const auto result = co_await ChildProcess::run(QStringLiteral("pactl"), arguments, pactlLimit);
    co_return result.succeeded();
}

} // namespace AudioVolume
