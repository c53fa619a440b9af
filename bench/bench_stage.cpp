// How long the character stage takes to draw one frame at the main window's size, for the
// scenes the window shows most: idle, speaking, thinking, the busiest theme and a photo; and,
// with a display (tools/test-desktop.sh), how much of one core a window spends over 10 s while
// its stage animates idly, beside a window that only copies one picture 30 times a second and
// one in which only a small rectangle moves, as often as the idle stage draws: the least any
// moving window costs on that display. Also how long finding a character's faces takes.
#include "characters/CharacterArt.h"
#include "characters/NaliaCharacter.h"
#include "characters/NaliaCharacterStageView.h"
#include "characters/StageRenderer.h"
#include "characters/StageScene.h"
#include "core/ColorHex.h"
#include "core/NaliaEmotion.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QSGRectangleNode>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

const QSize stageSize(1100, 760);
constexpr double framesPerSecond = 30;

// A new user's stage: the character's colours, its sparkles, the glints, no aura.
StageScene idleScene() {
    const NaliaCharacter &character = NaliaCharacter::byID(QStringLiteral("nalia"));
    StageScene scene;
    scene.background.theme = BackgroundTheme::customGradient;
    scene.background.c1 = colorFromHex(character.color1);
    scene.background.c2 = colorFromHex(character.color2);
    scene.mood = accentColor(NaliaEmotion::confident);
    scene.aura = false;
    scene.glints = true;
    scene.portrait = CharacterArt::shared().frame(character.id, FaceExpression::neutral, 0);
    scene.particles = SparkleParticle::makeParticles();
    return scene;
}

StageScene speakingScene() {
    StageScene scene = idleScene();
    scene.aura = true;
    scene.liveState = LiveState::speaking;
    scene.level = 0.6;
    return scene;
}

StageScene thinkingScene() {
    StageScene scene = idleScene();
    scene.aura = true;
    scene.liveState = LiveState::thinking;
    return scene;
}

StageScene cosmicScene() {
    StageScene scene = idleScene();
    scene.background.theme = BackgroundTheme::cosmicVoid;
    scene.aura = true;
    return scene;
}

// A photo as the photo cache hands it over: decoded to cover the stage.
StageScene photoScene() {
    StageScene scene = idleScene();
    scene.background.theme = BackgroundTheme::photo;
    QImage photo(1140, 760, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, 0, 760);
    sky.setStops({{0, QColor("#1d3557")}, {1, QColor("#e9c46a")}});
    painter.fillRect(photo.rect(), sky);
    scene.background.photo = photo;
    return scene;
}

// The whole stage painted into an image, as the snapshot draws it.
void paintedFrames(benchmark::State &state, StageScene (*makeScene)()) {
    const StageScene scene = makeScene();
    QImage frame(stageSize, QImage::Format_ARGB32_Premultiplied);
    StageRenderer renderer;
    double t = 1000;
    for (auto _ : state) {
        QPainter painter(&frame);
        renderer.paint(painter, stageSize, scene, t);
        t += 1 / framesPerSecond;
    }
}

// The window's share of a frame: the stage's layers, of which only what changed is drawn again.
void layeredFrames(benchmark::State &state, StageScene (*makeScene)()) {
    const StageScene scene = makeScene();
    StageRenderer renderer;
    double t = 1000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.layers(stageSize, 1, scene, t));
        t += 1 / framesPerSecond;
    }
}

// Seconds of processor time the process's threads have used: all of them, and those outside
// Mesa's software rasteriser (its threads are named "llvmpipe-N"), which a graphics card would
// take over.
struct ProcessorTime {
    double all = 0;
    double outsideRasteriser = 0;
};

ProcessorTime processorTime() {
    const double tick = double(sysconf(_SC_CLK_TCK));
    // utime and stime: fields 14 and 15 of /proc/<pid>/stat, counted after the name's ")".
    const auto seconds = [tick](const QString &statPath) {
        QFile file(statPath);
        if (!file.open(QIODevice::ReadOnly))
            return 0.0;
        const QByteArray stat = file.readAll();
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        return fields.size() > 12 ? (fields.at(11).toDouble() + fields.at(12).toDouble()) / tick
                                  : 0.0;
    };
    ProcessorTime time;
    time.all = seconds(QStringLiteral("/proc/self/stat"));
    const QDir tasks(QStringLiteral("/proc/self/task"));
    time.outsideRasteriser = time.all;
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("llvmpipe"))
            time.outsideRasteriser -= seconds(tasks.filePath(task + QStringLiteral("/stat")));
    }
    return time;
}

// Shows `item` alone in a window of the stage's size (filling it unless it has a size of its
// own) and gives the share of one core the process used over the measured seconds, after one
// second to settle.
ProcessorTime coreShareShowing(QQuickItem *item) {
    constexpr int measuredSeconds = 10;
    QQuickWindow window;
    window.resize(stageSize);
    item->setParentItem(window.contentItem());
    if (item->size().isEmpty())
        item->setSize(stageSize);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {-1, -1};
    QTest::qWait(1000);
    const ProcessorTime before = processorTime();
    QElapsedTimer elapsed;
    elapsed.start();
    QTest::qWait(measuredSeconds * 1000);
    const ProcessorTime after = processorTime();
    const double seconds = elapsed.nsecsElapsed() / 1e9;
    delete item;
    return {100 * (after.all - before.all) / seconds,
            100 * (after.outsideRasteriser - before.outsideRasteriser) / seconds};
}

// The least a window can spend on a moving picture: one ready image copied 30 times a second.
class CopyingItem : public QQuickPaintedItem {
public:
    CopyingItem() {
        setOpaquePainting(true);
        m_picture.fill(Qt::darkMagenta);
        connect(&m_timer, &QTimer::timeout, this, [this] { update(); });
        m_timer.start(1000 / int(framesPerSecond));
    }
    void paint(QPainter *painter) override { painter->drawImage(0, 0, m_picture); }

private:
    QImage m_picture{stageSize, QImage::Format_ARGB32_Premultiplied};
    QTimer m_timer;
};

// The least any moving window costs: a small rectangle of the scene graph that moves 20 times
// a second (the idle stage's frame rate), so that only the window's composition and its trip to
// the display are paid.
class MovingRectangle : public QQuickItem {
public:
    MovingRectangle() {
        setFlag(ItemHasContents);
        connect(&m_timer, &QTimer::timeout, this, [this] { setX(int(x() + 1) % 500); });
        setSize(QSizeF(40, 40));
        m_timer.start(1000 / 20);
    }
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *) override {
        auto *rectangle = static_cast<QSGRectangleNode *>(node);
        if (!rectangle) {
            rectangle = window()->createRectangleNode();
            rectangle->setColor(Qt::white);
        }
        rectangle->setRect(boundingRect());
        return rectangle;
    }

private:
    QTimer m_timer;
};

void reportCoreShare(benchmark::State &state, const std::function<QQuickItem *()> &make) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        state.SkipWithError("needs a display: run it in tools/test-desktop.sh");
        return;
    }
    for (auto _ : state) {
        const ProcessorTime share = coreShareShowing(make());
        state.counters["core_percent"] = share.all;
        state.counters["without_rasteriser"] = share.outsideRasteriser;
    }
}

void BM_WindowStageIdle(benchmark::State &state) {
    reportCoreShare(state, [] { return new NaliaCharacterStageView; });
}
void BM_WindowCopyingOnly(benchmark::State &state) {
    reportCoreShare(state, [] { return new CopyingItem; });
}
void BM_WindowMovingRectangleOnly(benchmark::State &state) {
    reportCoreShare(state, [] { return new MovingRectangle; });
}

using SceneMaker = StageScene (*)();

const QList<std::pair<std::string, SceneMaker>> &stageScenes() {
    static const QList<std::pair<std::string, SceneMaker>> scenes = {{"idle", idleScene},
                                                                     {"speaking", speakingScene},
                                                                     {"thinking", thinkingScene},
                                                                     {"cosmic-void", cosmicScene},
                                                                     {"photo", photoScene}};
    return scenes;
}

void registerFrameBenchmarks() {
    for (const auto &[name, makeScene] : stageScenes()) {
        benchmark::RegisterBenchmark(("painted/" + name).c_str(), paintedFrames, makeScene)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime();
        benchmark::RegisterBenchmark(("layered/" + name).c_str(), layeredFrames, makeScene)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime();
    }
}

// With --dump-frames=DIR, writes each scene's first frame there to be looked at.
void dumpFrames(const QString &folder) {
    for (const auto &[name, makeScene] : stageScenes()) {
        QImage frame(stageSize, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&frame);
        StageRenderer().paint(painter, stageSize, makeScene(), 1000);
        frame.save(folder + u'/' + QString::fromStdString(name) + u".png");
    }
}

// What the expressions menu asks when it first opens: which faces the chosen character has, of
// art not yet looked at.
void BM_ExpressionsOfACharacter(benchmark::State &state) {
    for (auto _ : state) {
        CharacterArt art(CharacterArt::defaultFolders());
        benchmark::DoNotOptimize(art.available(QStringLiteral("nalia")));
    }
}

} // namespace

BENCHMARK(BM_ExpressionsOfACharacter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowStageIdle)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_WindowCopyingOnly)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_WindowMovingRectangleOnly)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char **argv) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString dumpFlag = QStringLiteral("--dump-frames=");
    if (argc > 1 && QString::fromLocal8Bit(argv[1]).startsWith(dumpFlag)) {
        dumpFrames(QString::fromLocal8Bit(argv[1]).mid(dumpFlag.size()));
        return 0;
    }
    registerFrameBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
