// How long the character stage takes to draw one frame at the main window's size, for the
// scenes the window shows most: idle, speaking, thinking, the busiest theme and a photo; and,
// with a display (tools/test-desktop.sh), how much of one core a window spends over 10 s while
// its stage animates idly, beside a window that only copies one picture 30 times a second and
// one in which only a small square moves.
#include "characters/CharacterArt.h"
#include "characters/NaliaCharacter.h"
#include "characters/NaliaCharacterStageView.h"
#include "characters/StageRenderer.h"
#include "characters/StageScene.h"
#include "core/ColorHex.h"
#include "core/NaliaEmotion.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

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

void drawFrames(benchmark::State &state, const StageScene &scene) {
    QImage frame(stageSize, QImage::Format_ARGB32_Premultiplied);
    StageRenderer renderer;
    double t = 1000;
    for (auto _ : state) {
        QPainter painter(&frame);
        renderer.paint(painter, stageSize, scene, t);
        t += 1 / framesPerSecond;
    }
}

void BM_StageIdle(benchmark::State &state) {
    drawFrames(state, idleScene());
}
void BM_StageSpeaking(benchmark::State &state) {
    drawFrames(state, speakingScene());
}
void BM_StageThinking(benchmark::State &state) {
    drawFrames(state, thinkingScene());
}
void BM_StageCosmicVoid(benchmark::State &state) {
    drawFrames(state, cosmicScene());
}
void BM_StagePhoto(benchmark::State &state) {
    drawFrames(state, photoScene());
}

// Seconds of processor time the process has used, every thread counted.
double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &value) { return value.tv_sec + value.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Shows `item` alone in a window of the stage's size (filling it unless it has a size of its
// own) and gives the share of one core the process used over the measured seconds, after one
// second to settle.
double coreShareShowing(QQuickItem *item) {
    constexpr int measuredSeconds = 10;
    QQuickWindow window;
    window.resize(stageSize);
    item->setParentItem(window.contentItem());
    if (item->size().isEmpty())
        item->setSize(stageSize);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return -1;
    QTest::qWait(1000);
    const double before = processorSeconds();
    QElapsedTimer elapsed;
    elapsed.start();
    QTest::qWait(measuredSeconds * 1000);
    const double share = (processorSeconds() - before) / (elapsed.nsecsElapsed() / 1e9);
    delete item;
    return 100 * share;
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

// The least any moving window costs: a small square that moves 20 times a second, so that only
// the window's composition and its trip to the display are paid, no picture is sent.
class MovingDot : public QQuickPaintedItem {
public:
    MovingDot() {
        connect(&m_timer, &QTimer::timeout, this, [this] { setX(int(x() + 1) % 500); });
        setSize(QSizeF(4, 4));
        m_timer.start(1000 / 20);
    }
    void paint(QPainter *painter) override { painter->fillRect(boundingRect(), Qt::white); }

private:
    QTimer m_timer;
};

void reportCoreShare(benchmark::State &state, const std::function<QQuickItem *()> &make) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        state.SkipWithError("needs a display: run it in tools/test-desktop.sh");
        return;
    }
    for (auto _ : state)
        state.counters["core_percent"] = coreShareShowing(make());
}

void BM_WindowStageIdle(benchmark::State &state) {
    reportCoreShare(state, [] { return new NaliaCharacterStageView; });
}
void BM_WindowCopyingOnly(benchmark::State &state) {
    reportCoreShare(state, [] { return new CopyingItem; });
}
void BM_WindowMovingDotOnly(benchmark::State &state) {
    reportCoreShare(state, [] { return new MovingDot; });
}

// With --dump-frames=DIR, writes each scene's first frame there to be looked at.
void dumpFrames(const QString &folder) {
    const QList<std::pair<const char *, StageScene>> scenes = {{"idle", idleScene()},
                                                               {"speaking", speakingScene()},
                                                               {"thinking", thinkingScene()},
                                                               {"cosmic-void", cosmicScene()},
                                                               {"photo", photoScene()}};
    for (const auto &[name, scene] : scenes) {
        QImage frame(stageSize, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&frame);
        StageRenderer().paint(painter, stageSize, scene, 1000);
        frame.save(folder + u'/' + QLatin1String(name) + u".png");
    }
}

} // namespace

BENCHMARK(BM_StageIdle)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_StageSpeaking)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_StageThinking)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_StageCosmicVoid)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_StagePhoto)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

BENCHMARK(BM_WindowStageIdle)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_WindowCopyingOnly)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_WindowMovingDotOnly)->Iterations(1)->Unit(benchmark::kSecond);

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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
