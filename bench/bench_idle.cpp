// The main window at rest: the stage animating, nothing else happening. Measures the process's
// CPU time and the frames the window draws over ten seconds of wall time, beside the floor: a
// bare Qt Quick window of the same size whose one rectangle moves as often as the main window
// drew. Run it on a display (the test desktop's Xvfb) so that frames are really drawn.
#include "app/NaliaApp.h"
#include "controller/NaliaController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

Q_IMPORT_QML_PLUGIN(NaliaPlugin)

namespace {

constexpr QSize windowSize(1280, 800);
// The main window's frames a second in the last measurement, for the floor to match.
double lastFramesPerSecond = 20;

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Ten seconds of `window`: the share of one core the process used and the frames drawn.
void measureShown(benchmark::State &state, QQuickWindow &window) {
    std::atomic<int> frames = 0; // counted on the render thread
    const QMetaObject::Connection counting = QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [&frames] { ++frames; },
        Qt::DirectConnection);
    double share = 0;
    double perSecond = 0;
    for (auto _ : state) {
        const double before = cpuSeconds();
        const int framesBefore = frames;
        QElapsedTimer wall;
        wall.start();
        QTest::qWait(10000);
        const double seconds = wall.nsecsElapsed() / 1e9;
        share = (cpuSeconds() - before) / seconds;
        perSecond = (frames - framesBefore) / seconds;
        state.SetIterationTime(seconds);
    }
    QObject::disconnect(counting);
    state.counters["cpu_percent_of_one_core"] = 100 * share;
    state.counters["frames_per_second"] = perSecond;
    state.counters["cpu_ms_per_frame"] = perSecond > 0 ? 1000 * share / perSecond : 0;
    lastFramesPerSecond = perSecond;
}

void idleShare(benchmark::State &state, bool sidebar,
               NaliaController::SidePanel panel = NaliaController::SidePanel::None) {
    qputenv("NALIA_UISHOT_SIDEBAR", sidebar ? "1" : "0");
    NaliaApp nalia(NaliaController::shared(), {"nalia", "--uishot"});
    if (!nalia.start() || !QTest::qWaitForWindowExposed(nalia.mainWindow())) {
        state.SkipWithError("no window");
        return;
    }
    nalia.mainWindow()->resize(windowSize);
    NaliaController::shared().setPanel(panel);
    QTest::qWait(2000); // start-up work settles
    measureShown(state, *nalia.mainWindow());
}

void BM_IdleMainWindow(benchmark::State &state) {
    idleShare(state, false);
}
BENCHMARK(BM_IdleMainWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// The floor of any window that changes as often as the main window at rest.
void BM_BareWindowAtTheSameFrameRate(benchmark::State &state) {
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QStringLiteral(R"(
        import QtQuick
        Window {
            id: bare
            property real framesPerSecond
            color: "#1E1530"
            Rectangle {
                id: mover
                width: 40; height: 40; color: "white"
            }
            Timer {
                interval: 1000 / bare.framesPerSecond; repeat: true; running: true
                onTriggered: mover.x = (mover.x + 1) % 500
            }
        })")
                          .toUtf8(),
                      {});
    std::unique_ptr<QObject> made(component.createWithInitialProperties(
        {{QStringLiteral("framesPerSecond"), std::max(lastFramesPerSecond, 1.0)},
         {QStringLiteral("width"), windowSize.width()},
         {QStringLiteral("height"), windowSize.height()}}));
    auto *window = qobject_cast<QQuickWindow *>(made.get());
    if (!window) {
        state.SkipWithError(component.errorString().toUtf8().constData());
        return;
    }
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) {
        state.SkipWithError("no window");
        return;
    }
    QTest::qWait(1000);
    measureShown(state, *window);
}
BENCHMARK(BM_BareWindowAtTheSameFrameRate)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void BM_IdleMainWindowWithSidebar(benchmark::State &state) {
    idleShare(state, true);
}
BENCHMARK(BM_IdleMainWindowWithSidebar)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// The same window with a side panel open over the stage, whose glass frosts what it covers.
void BM_IdleMainWindowWithPanel(benchmark::State &state) {
    idleShare(state, false, NaliaController::SidePanel::History);
}
BENCHMARK(BM_IdleMainWindowWithPanel)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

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
