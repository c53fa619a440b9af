#include "diagnostics/LaunchModes.h"

#include "characters/StageSnapshot.h"
#include "diagnostics/DiagnosticReports.h"
#include "diagnostics/FeatureTest.h"
#include "diagnostics/ToolModes.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QGuiApplication>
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

// The action modes show no window, so they also run where no display is at hand (a terminal
// over ssh, a build machine).
void allowRunningWithoutDisplay() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

QStringList argumentList(int argc, char **argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

std::optional<QStringList> flagValues(const QStringList &arguments, const QString &flag,
                                      int count) {
    const qsizetype at = arguments.indexOf(flag);
    if (at < 0 || at + count >= arguments.size())
        return std::nullopt;
    return arguments.mid(at + 1, count);
}

std::optional<Launch> chosenMode(const QStringList &arguments) {
    if (arguments.contains(QStringLiteral("--featuretest")) &&
        !arguments.contains(QStringLiteral("--selftest")))
        return Launch{Mode::featureTest, {}};
    const bool selfTest = arguments.contains(QStringLiteral("--selftest"));
    if (const auto values = flagValues(arguments, QStringLiteral("--snapshot"), 2);
        values && !selfTest)
        return Launch{Mode::snapshot, *values};
    if (const auto values = flagValues(arguments, QStringLiteral("--tooltest"), 2))
        return Launch{Mode::toolTest, *values};
    if (const auto values = flagValues(arguments, QStringLiteral("--macaction"), 3))
        return Launch{Mode::macAction, *values};
    return std::nullopt;
}

std::optional<int> run(int &argc, char **argv) {
    const std::optional<Launch> launch = chosenMode(argumentList(argc, argv));
    if (!launch)
        return std::nullopt;
    if (launch->mode == Mode::featureTest) {
        const QCoreApplication app(argc, argv);
        return featureTest();
    }
    allowRunningWithoutDisplay();
    const QGuiApplication app(argc, argv);
    if (launch->mode == Mode::snapshot)
        return StageSnapshot::run(argumentList(argc, argv));
    const QStringList &values = launch->values;
    if (launch->mode == Mode::toolTest)
        return writeReport(values.at(0), ToolModes::toolTest(values.at(1)));
    return writeReport(values.at(0), ToolModes::macAction(values.at(1), values.at(2)));
}

} // namespace LaunchModes
