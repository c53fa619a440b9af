// Start-up of the companion to the first frame of its main window, beside a bare Qt Quick
// window of the same size on the same machine and the same renderer (OpenGL, and Qt Quick's
// software renderer), and the companion's resident memory once it has started with the
// renderer it chooses itself. Each run is a fresh process: this program starts itself as the
// probe, and the renderer is set for it through QT_QUICK_BACKEND.
//
//   bench_startup                        the benchmarks (wall time a run, resident memory)
//   bench_startup --probe nalia [settle-ms]   the companion, ending at its first frame (or
//                                         that long after it); prints its resident memory
//   bench_startup --probe bare            a bare 1100 × 760 Qt Quick window, likewise
#include "app/NaliaApp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

Q_IMPORT_QML_PLUGIN(NaliaPlugin)

namespace {

int settleMs = -1; // -1: not a probe

long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression line(QStringLiteral("VmRSS:\\s+(\\d+) kB"));
    const auto match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLong() : -1;
}

// Prints the resident memory and ends the process at once: what a program does on its way out
// is not start-up.
[[noreturn]] void reportAndEnd() {
    std::printf("rss_kib=%ld\n", residentKiB());
    std::fflush(stdout);
    std::_Exit(0);
}

// Ends the probe as the window's first frame is shown (on the thread that shows it, before
// anything the program queued for that moment runs), or that long after it.
void finishAfterFirstFrame(QQuickWindow *window) {
    if (settleMs == 0) {
        QObject::connect(window, &QQuickWindow::frameSwapped, window, &reportAndEnd,
                         Qt::DirectConnection);
        return;
    }
    QObject::connect(
        window, &QQuickWindow::frameSwapped, qApp,
        [] { QTimer::singleShot(settleMs, qApp, &reportAndEnd); },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

// In a probe, watches for the first Qt Quick window the program makes.
void watchForTheWindow() {
    if (settleMs < 0)
        return;
    auto *poll = new QTimer(qApp);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll] {
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (auto *quick = qobject_cast<QQuickWindow *>(window)) {
                poll->stop();
                finishAfterFirstFrame(quick);
                return;
            }
        }
    });
    poll->start();
}
Q_COREAPP_STARTUP_FUNCTION(watchForTheWindow)

int bareWindow(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { visible: true; width: 1100; height: 760 }");
    return QGuiApplication::exec();
}

struct ProbeRun {
    double seconds;
    long residentKiB;
};

// The values of QT_QUICK_BACKEND for each renderer; empty leaves the choice to the companion.
const QString openGL = QStringLiteral("rhi");
const QString software = QStringLiteral("software");
const QString chosen;

ProbeRun runProbe(const QStringList &arguments, const QString &renderer) {
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    if (!renderer.isEmpty())
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), renderer);
    probe.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    probe.start(QCoreApplication::applicationFilePath(), QStringList{"--probe"} + arguments);
    probe.waitForFinished(60000);
    const double seconds = clock.nsecsElapsed() / 1e9;
    static const QRegularExpression figure(QStringLiteral("rss_kib=(\\d+)"));
    const auto match = figure.match(QString::fromLatin1(probe.readAllStandardOutput()));
    return {seconds, match.hasMatch() ? match.captured(1).toLong() : -1};
}

void firstFrame(benchmark::State &state, const char *which, const QString &renderer) {
    long resident = 0;
    for (auto _ : state) {
        const ProbeRun run = runProbe({which}, renderer);
        if (run.residentKiB < 0) {
            state.SkipWithError("the probe did not reach its first frame");
            return;
        }
        state.SetIterationTime(run.seconds);
        resident = run.residentKiB;
    }
    state.counters["rss_MiB"] = double(resident) / 1024;
}

BENCHMARK_CAPTURE(firstFrame, BareQuickWindowOpenGL, "bare", openGL)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstFrame, NaliaOpenGL, "nalia", openGL)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstFrame, BareQuickWindowSoftware, "bare", software)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstFrame, NaliaSoftware, "nalia", software)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Resident memory two seconds after the first frame, once start-up work has settled, with the
// renderer the companion chooses: the first run finds out which OpenGL the machine has, the
// others choose by it.
void BM_ResidentMemoryAfterStart(benchmark::State &state) {
    long resident = 0;
    for (auto _ : state) {
        const ProbeRun run = runProbe({"nalia", "2000"}, chosen);
        state.SetIterationTime(run.seconds);
        resident = run.residentKiB;
    }
    state.counters["rss_MiB"] = double(resident) / 1024;
}
BENCHMARK(BM_ResidentMemoryAfterStart)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--probe") == 0) {
        settleMs = argc >= 4 ? std::atoi(argv[3]) : 0;
        const bool bare = std::strcmp(argv[2], "bare") == 0;
        // The probe's own arguments are no launch flags of the companion.
        int probeArgc = 1;
        return bare ? bareWindow(probeArgc, argv) : NaliaApp::run(probeArgc, argv);
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
