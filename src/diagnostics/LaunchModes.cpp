#include "diagnostics/LaunchModes.h"

#include "diagnostics/DiagnosticReports.h"
#include "diagnostics/FeatureTest.h"
#include "diagnostics/SpeechModes.h"
#include "diagnostics/ToolModes.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QGuiApplication>
#include <cstdio>

namespace LaunchModes {

namespace {

void printLine(const QString &line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
}

// Runs a check that prints its lines as they come; 0 when it passed, else 1.
int printedCheck(QCoro::Task<bool> check) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    return QCoro::waitFor(std::move(check)) ? 0 : 1;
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
    if (arguments.contains(QStringLiteral("--selftest")))
        return Launch{Mode::selfTest, {}};
    if (arguments.contains(QStringLiteral("--featuretest")))
        return Launch{Mode::featureTest, {}};
    if (const auto values = flagValues(arguments, QStringLiteral("--tooltest"), 2))
        return Launch{Mode::toolTest, *values};
    if (const auto values = flagValues(arguments, QStringLiteral("--speaktest"), 2))
        return Launch{Mode::speakTest, *values};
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
        return printedCheck(FeatureTest::run(printLine));
    }
    allowRunningWithoutDisplay();
    const QGuiApplication app(argc, argv);
    if (launch->mode == Mode::selfTest)
        return printedCheck(SpeechModes::selfTest(printLine));
    const QStringList &values = launch->values;
    if (launch->mode == Mode::toolTest)
        return writeReport(values.at(0), ToolModes::toolTest(values.at(1)));
    if (launch->mode == Mode::speakTest)
        return writeReport(values.at(0), SpeechModes::speakTest(values.at(1)));
    return writeReport(values.at(0), ToolModes::macAction(values.at(1), values.at(2)));
}

} // namespace LaunchModes
