// How long the character stage takes to draw one frame at the main window's size, for the
// scenes the window shows most: idle, speaking, thinking, the busiest theme and a photo.
#include "characters/CharacterArt.h"
#include "characters/NaliaCharacter.h"
#include "characters/StageRenderer.h"
#include "characters/StageScene.h"
#include "core/ColorHex.h"
#include "core/NaliaEmotion.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

int main(int argc, char **argv) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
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
