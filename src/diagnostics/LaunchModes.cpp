#include "diagnostics/LaunchModes.h"

#include "characters/CharacterArt.h"
#include "characters/CharacterStore.h"
#include "characters/StageSnapshot.h"
#include "controller/NaliaController.h"
#include "diagnostics/DiagnosticReports.h"
#include "diagnostics/FeatureTest.h"
#include "diagnostics/LipSyncHarness.h"
#include "diagnostics/SettingsModes.h"
#include "diagnostics/SpeechModes.h"
#include "diagnostics/ToolModes.h"
#include "diagnostics/UiShot.h"

#include <QCoroTask>
#include <QQuickWindow>
#include <cstdio>

namespace LaunchModes {

namespace {

// A mode's work, given its flag's values and the whole argument list; answers the exit status.
using Runner = int (*)(const QStringList &values, const QStringList &arguments);

void printLine(const QString &line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
}

// Runs a check that prints its lines as they come; 0 when it passed, else 1.
int printedCheck(QCoro::Task<bool> check) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    return QCoro::waitFor(std::move(check)) ? 0 : 1;
}

int selfTest(const QStringList &, const QStringList &) {
    return printedCheck(SpeechModes::selfTest(printLine));
}

int featureTest(const QStringList &, const QStringList &) {
    return printedCheck(FeatureTest::run(printLine));
}

// Waits for the mode's report and writes it; a report that cannot be written is dropped, and
// the run counts as done whatever the action's outcome.
int writeReport(const QString &path, QCoro::Task<QString> report) {
    DiagnosticReports::write(path, QCoro::waitFor(std::move(report)));
    return 0;
}

// The word "wide" anywhere among the arguments asks for the wide stage.
int snapshot(const QStringList &values, const QStringList &arguments) {
    StageSnapshot::writeDebugSnapshot(values.at(0), StageSnapshot::opennessFromText(values.at(1)),
                                      arguments.contains(QStringLiteral("wide")));
    return 0;
}

int toolTest(const QStringList &values, const QStringList &) {
    return writeReport(values.at(0), ToolModes::toolTest(values.at(1)));
}

int speakTest(const QStringList &values, const QStringList &) {
    return writeReport(values.at(0), SpeechModes::speakTest(values.at(1)));
}

int lipSyncTest(const QStringList &values, const QStringList &) {
    LipSyncHarness harness(*NaliaController::shared().speech(), CharacterStore::shared(),
                           CharacterArt::shared(), {});
    QCoro::waitFor(harness.run(values.at(0)));
    return 0;
}

int uiShot(const QStringList &values, const QStringList &) {
    return UiShot::run(values,
                       qobject_cast<QQuickWindow *>(NaliaController::shared().mainWindow()));
}

int appIconTest(const QStringList &values, const QStringList &) {
    return writeReport(values.at(0), SettingsModes::appIconTest(values.mid(1)));
}

int settingsShot(const QStringList &values, const QStringList &) {
    return SettingsModes::settingsShot(values.at(0), values.value(1), values.value(2));
}

int macAction(const QStringList &values, const QStringList &) {
    return writeReport(values.at(0), ToolModes::macAction(values.at(1), values.at(2)));
}

// How a flag is read: the values that must follow it, and how many more it takes when they
// are there (-1: every later argument that does not begin with "-").
struct Flag {
    Mode mode;
    QLatin1String name;
    Phase phase;
    int needed;
    int optional;
    Runner runner; // none: the mode is not part of this build
};

// Every flag, in the order it is examined.
const Flag flags[] = {
    {Mode::selfTest, QLatin1String("--selftest"), Phase::beforeSetUp, 0, 0, selfTest},
    {Mode::featureTest, QLatin1String("--featuretest"), Phase::beforeSetUp, 0, 0, featureTest},
    {Mode::snapshot, QLatin1String("--snapshot"), Phase::beforeSetUp, 2, 0, snapshot},
    {Mode::toolTest, QLatin1String("--tooltest"), Phase::afterSetUp, 2, 0, toolTest},
    {Mode::speakTest, QLatin1String("--speaktest"), Phase::afterSetUp, 2, 0, speakTest},
    {Mode::appIconTest, QLatin1String("--appicontest"), Phase::afterSetUp, 2, -1, appIconTest},
    {Mode::settingsShot, QLatin1String("--settingsshot"), Phase::afterSetUp, 1, 2, settingsShot},
    {Mode::lipSyncTest, QLatin1String("--lipsynctest"), Phase::afterSetUp, 1, 0, lipSyncTest},
    {Mode::macAction, QLatin1String("--macaction"), Phase::afterSetUp, 3, 0, macAction},
    {Mode::uiShot, QLatin1String("--uishot"), Phase::withWindow, 1, 1, uiShot},
};

// The flag's values when its first occurrence has the ones it needs.
std::optional<QStringList> valuesOf(const Flag &flag, const QStringList &arguments) {
    const std::optional<QStringList> needed = flagValues(arguments, flag.name, flag.needed);
    if (!needed)
        return std::nullopt;
    const qsizetype at = arguments.indexOf(flag.name);
    if (flag.optional >= 0)
        return *needed + arguments.mid(at + 1 + flag.needed, flag.optional);
    // The first value, then the rest of the list without its "-x" arguments (the app-icon
    // theme ids, of which there may be none).
    QStringList values{needed->first()};
    for (const QString &argument : arguments.mid(at + 2)) {
        if (!argument.startsWith(QLatin1Char('-')))
            values.append(argument);
    }
    return values;
}

const Flag &flagOf(Mode mode) {
    return *std::find_if(std::begin(flags), std::end(flags),
                         [mode](const Flag &flag) { return flag.mode == mode; });
}

} // namespace

std::optional<QStringList> flagValues(const QStringList &arguments, const QString &flag,
                                      int count) {
    const qsizetype at = arguments.indexOf(flag);
    if (at < 0 || at + count >= arguments.size())
        return std::nullopt;
    return arguments.mid(at + 1, count);
}

std::optional<Launch> chosenMode(const QStringList &arguments, Phase phase) {
    for (const Flag &flag : flags) {
        if (flag.phase != phase)
            continue;
        if (const std::optional<QStringList> values = valuesOf(flag, arguments))
            return Launch{flag.mode, *values};
    }
    return std::nullopt;
}

bool asksForMode(const QStringList &arguments) {
    return std::any_of(std::begin(flags), std::end(flags),
                       [&](const Flag &flag) { return valuesOf(flag, arguments).has_value(); });
}

std::optional<int> run(const QStringList &arguments, Phase phase) {
    const std::optional<Launch> launch = chosenMode(arguments, phase);
    if (!launch)
        return std::nullopt;
    const Flag &flag = flagOf(launch->mode);
    if (!flag.runner) {
        std::fprintf(stderr, "nalia: %s is not part of this build\n", flag.name.data());
        return 1;
    }
    return flag.runner(launch->values, arguments);
}

void allowRunningWithoutDisplay() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace LaunchModes
