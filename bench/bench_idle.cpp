// The main window at rest: the stage animating, nothing else happening, beside the floor: a
// bare Qt Quick window of the same size that moves one small rectangle 20 times a second. Each
// renderer runs in a process of its own (a process keeps the scene graph it started with): this
// program starts itself once for OpenGL and once for Qt Quick's software renderer, and each
// run measures the floor and the companion shown, hidden and minimised over ten seconds of
// wall time. Counters: the share of one core of the whole process and of its main thread, the
// scene graph's render thread, Mesa's rasteriser threads and the others; frames a second.
// Each run ends with the companion's ratios to its floor. Run it on a display (the test
// desktop's Xvfb) so that frames are really drawn.
//
//   bench_idle [benchmark flags]                both renderers
//   bench_idle --renderer opengl|software [...]  one of them, in this process
#include "app/NaliaApp.h"
#include "controller/NaliaController.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstring>
#include <functional>
#include <memory>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(NaliaPlugin)

namespace {

constexpr QSize windowSize(1100, 760);
constexpr int floorFramesPerSecond = 20;

// CPU seconds by part of the process: main, render, rasteriser, others.
struct ThreadTimes {
    double main = 0;
    double render = 0;
    double rasteriser = 0;
    double others = 0;
    double whole() const { return main + render + rasteriser + others; }
};

double threadSeconds(const QString &task) {
    QFile stat(task + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // The fields after the name, which is in parentheses and may hold spaces.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

ThreadTimes threadTimes() {
    ThreadTimes times;
    const QString self = QString::number(getpid());
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString task = tasks.filePath(tid);
        QFile comm(task + QStringLiteral("/comm"));
        comm.open(QIODevice::ReadOnly);
        const QByteArray name = comm.readAll().trimmed();
        const double seconds = threadSeconds(task);
        if (tid == self)
            times.main += seconds;
        else if (name.startsWith("QSGRenderThread"))
            times.render += seconds;
        else if (name.startsWith("llvmpipe") || name.startsWith("softpipe"))
            times.rasteriser += seconds;
        else
            times.others += seconds;
    }
    return times;
}

struct Rest {
    ThreadTimes share; // of one core
    double framesPerSecond = 0;
};

// The measurements of this run by what was measured, for the ratios at its end.
QMap<QString, Rest> &results() {
    static QMap<QString, Rest> measured;
    return measured;
}

// Ten seconds of `window` as it is, kept as `what`.
void measure(benchmark::State &state, QQuickWindow &window, const QString &what) {
    std::atomic<int> frames = 0; // counted on the render thread
    const QMetaObject::Connection counting = QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [&frames] { ++frames; },
        Qt::DirectConnection);
    Rest rest;
    for (auto _ : state) {
        const ThreadTimes before = threadTimes();
        const int framesBefore = frames;
        QElapsedTimer wall;
        wall.start();
        // An event loop of its own: QTest::qWait wakes every few milliseconds, which would be
        // counted as the window's.
        QEventLoop quiet;
        QTimer::singleShot(10000, &quiet, &QEventLoop::quit);
        quiet.exec();
        const double seconds = wall.nsecsElapsed() / 1e9;
        const ThreadTimes after = threadTimes();
        rest.share = {(after.main - before.main) / seconds,
                      (after.render - before.render) / seconds,
                      (after.rasteriser - before.rasteriser) / seconds,
                      (after.others - before.others) / seconds};
        rest.framesPerSecond = (frames - framesBefore) / seconds;
        state.SetIterationTime(seconds);
    }
    QObject::disconnect(counting);
    state.counters["cpu_percent"] = 100 * rest.share.whole();
    state.counters["main_percent"] = 100 * rest.share.main;
    state.counters["render_percent"] = 100 * rest.share.render;
    state.counters["rasteriser_percent"] = 100 * rest.share.rasteriser;
    state.counters["others_percent"] = 100 * rest.share.others;
    state.counters["frames_per_second"] = rest.framesPerSecond;
    results().insert(what, rest);
}

void BM_Floor(benchmark::State &state) {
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
        {{QStringLiteral("framesPerSecond"), floorFramesPerSecond},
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
    measure(state, *window, QStringLiteral("floor"));
}
BENCHMARK(BM_Floor)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// The companion's window, settled for two seconds after start, then put as `arrange` says.
void companion(benchmark::State &state, const QString &what,
               const std::function<void(QQuickWindow &)> &arrange) {
    NaliaApp nalia(NaliaController::shared(), {"nalia", "--uishot"});
    if (!nalia.start() || !QTest::qWaitForWindowExposed(nalia.mainWindow())) {
        state.SkipWithError("no window");
        return;
    }
    nalia.mainWindow()->resize(windowSize);
    QTest::qWait(2000); // start-up work settles
    arrange(*nalia.mainWindow());
    QTest::qWait(500);
    measure(state, *nalia.mainWindow(), what);
}

void BM_Companion(benchmark::State &state) {
    companion(state, QStringLiteral("shown"), [](QQuickWindow &) {});
}
BENCHMARK(BM_Companion)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

void BM_CompanionHidden(benchmark::State &state) {
    companion(state, QStringLiteral("hidden"), [](QQuickWindow &window) { window.hide(); });
}
BENCHMARK(BM_CompanionHidden)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

void BM_CompanionMinimised(benchmark::State &state) {
    companion(state, QStringLiteral("minimised"),
              [](QQuickWindow &window) { window.showMinimized(); });
}
BENCHMARK(BM_CompanionMinimised)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// The same window with a side panel open over the stage, whose glass frosts what it covers.
void BM_CompanionWithPanel(benchmark::State &state) {
    companion(state, QStringLiteral("panel"), [](QQuickWindow &) {
        NaliaController::shared().setPanel(NaliaController::SidePanel::History);
    });
}
BENCHMARK(BM_CompanionWithPanel)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

void printRatios(const char *renderer) {
    const Rest floor = results().value(QStringLiteral("floor"));
    const Rest shown = results().value(QStringLiteral("shown"));
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    const double withoutRasteriser = shown.share.whole() - shown.share.rasteriser;
    const double floorWithout = floor.share.whole() - floor.share.rasteriser;
    std::printf("%s at rest: whole %.1f %% = %.1f x the floor's %.1f %%; without the rasteriser "
                "%.1f %% = %.1f x the floor's %.1f %%; %.1f frames a second\n",
                renderer, 100 * shown.share.whole(),
                ratio(shown.share.whole(), floor.share.whole()), 100 * floor.share.whole(),
                100 * withoutRasteriser, ratio(withoutRasteriser, floorWithout), 100 * floorWithout,
                shown.framesPerSecond);
    const Rest panel = results().value(QStringLiteral("panel"));
    std::printf("%s with a side panel open: whole %.1f %% = %.2f x the window without it\n",
                renderer, 100 * panel.share.whole(),
                ratio(panel.share.whole(), shown.share.whole()));
    for (const QString &away : {QStringLiteral("hidden"), QStringLiteral("minimised")}) {
        const Rest put = results().value(away);
        std::printf("%s %s: whole %.2f %%, %.1f frames a second\n", renderer, qUtf8Printable(away),
                    100 * put.share.whole(), put.framesPerSecond);
    }
    std::fflush(stdout);
}

// Both renderers, each in a process of its own, with the same benchmark flags.
int runBothRenderers(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QStringList flags = QCoreApplication::arguments().mid(1);
    int status = 0;
    for (const char *renderer : {"opengl", "software"}) {
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  QStringList{QStringLiteral("--renderer"), QString::fromLatin1(renderer)} + flags);
        run.waitForFinished(-1);
        status |= run.exitCode();
    }
    return status;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3 || std::strcmp(argv[1], "--renderer") != 0)
        return runBothRenderers(argc, argv);
    const char *renderer = argv[2];
    QQuickWindow::setGraphicsApi(std::strcmp(renderer, "software") == 0
                                     ? QSGRendererInterface::Software
                                     : QSGRendererInterface::OpenGL);
    argv[2] = argv[0];
    argc -= 2;
    argv += 2;
    qputenv("NALIA_TEST_MUTE", "1");
    QApplication::setApplicationName(QStringLiteral("Nalia"));
    QApplication app(argc, argv);
    std::printf("Renderer: %s\n", renderer);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatios(renderer);
    return 0;
}
