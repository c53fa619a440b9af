// The main window at rest: the stage animating, nothing else happening. Measures the process's
// CPU time over ten seconds of wall time, as a share of one core. Run it on a display (the test
// desktop's Xvfb) so that frames are really drawn.
#include "app/NaliaApp.h"
#include "core/NaliaController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

Q_IMPORT_QML_PLUGIN(NaliaPlugin)

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void idleShare(benchmark::State &state, bool sidebar) {
    qputenv("NALIA_UISHOT_SIDEBAR", sidebar ? "1" : "0");
    NaliaApp nalia(NaliaController::shared(), {"nalia", "--uishot"});
    if (!nalia.start() || !QTest::qWaitForWindowExposed(nalia.mainWindow())) {
        state.SkipWithError("no window");
        return;
    }
    nalia.mainWindow()->resize(1280, 800);
    QTest::qWait(2000); // start-up work settles
    double share = 0;
    for (auto _ : state) {
        const double before = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QTest::qWait(10000);
        share = (cpuSeconds() - before) / (wall.nsecsElapsed() / 1e9);
        state.SetIterationTime(wall.nsecsElapsed() / 1e9);
    }
    state.counters["cpu_percent_of_one_core"] = 100 * share;
}

void BM_IdleMainWindow(benchmark::State &state) {
    idleShare(state, false);
}
BENCHMARK(BM_IdleMainWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

void BM_IdleMainWindowWithSidebar(benchmark::State &state) {
    idleShare(state, true);
}
BENCHMARK(BM_IdleMainWindowWithSidebar)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv) {
    qputenv("NALIA_TEST_MUTE", "1");
    QApplication::setApplicationName(QStringLiteral("Nalia"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
