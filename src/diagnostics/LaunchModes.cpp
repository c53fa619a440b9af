#include "diagnostics/LaunchModes.h"

#include "diagnostics/DiagnosticReports.h"
#include "diagnostics/FeatureTest.h"
#include "diagnostics/ToolModes.h"

#include <QCoroTask>
#include <cstdio>

namespace LaunchModes {

namespace {

int featureTest() {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const bool ok = QCoro::waitFor(FeatureTest::run([](const QString &line) {
        std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    }));
    return ok ? 0 : 1;
}

// Waits for the mode's report and writes it; a report that cannot be written is dropped, and
// the run counts as done whatever the action's outcome.
int writeReport(const QString &path, QCoro::Task<QString> report) {
    DiagnosticReports::write(path, QCoro::waitFor(std::move(report)));
    return 0;
}

} // namespace

std::optional<QStringList> flagValues(const QStringList &arguments, const QString &flag,
                                      int count) {
    const qsizetype at = arguments.indexOf(flag);
    if (at < 0 || at + count >= arguments.size())
        return std::nullopt;
    return arguments.mid(at + 1, count);
}

std::optional<int> run(const QStringList &arguments) {
    // The self-test, when present, takes precedence over the feature test.
    if (arguments.contains(QStringLiteral("--featuretest")) &&
        !arguments.contains(QStringLiteral("--selftest")))
        return featureTest();
    if (const auto values = flagValues(arguments, QStringLiteral("--tooltest"), 2))
        return writeReport(values->at(0), ToolModes::toolTest(values->at(1)));
    if (const auto values = flagValues(arguments, QStringLiteral("--macaction"), 3))
        return writeReport(values->at(0), ToolModes::macAction(values->at(1), values->at(2)));
    return std::nullopt;
}

} // namespace LaunchModes
