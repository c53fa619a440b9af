// The voice's two budgets: a line already in the speech cache must reach the audio output
// quickly (speak() to the first samples written to the sink, goal under 60 ms), and the 60 Hz
// lip-sync tick must cost next to nothing. Run inside a desktop with a sound server (the test
// desktop: bash tools/test-desktop.sh build/bin/bench_voice).
#include "characters/CharacterArt.h"
#include "characters/CharacterStore.h"
#include "core/NaliaConfigStore.h"
#include "platform/ClipPlayer.h"
#include "platform/WavFormat.h"
#include "voice/GeminiTTSService.h"
#include "voice/LipSync.h"
#include "voice/SpeechManager.h"
#include "voice/TTSCache.h"

#include <QCoroTask>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>

namespace {

QByteArray speechLikeClip(double seconds) {
    const int rate = 24000;
    QByteArray pcm(int(seconds * rate) * 2, Qt::Uninitialized);
    for (int n = 0; n < pcm.size() / 2; ++n) {
        const double syllable = std::max(std::sin(2 * M_PI * 4 * n / double(rate)), 0.0);
        qToLittleEndian(qint16(12000 * syllable * std::sin(2 * M_PI * 220 * n / double(rate))),
                        pcm.data() + n * 2);
    }
    return WavFormat::fromPCM16(pcm, rate, 1);
}

void cachedSpeechToFirstFrame(benchmark::State &state) {
    const QString config = QDir::temp().filePath(QStringLiteral("nalia_bench_config.json"));
    QFile file(config);
    file.open(QIODevice::WriteOnly);
    file.write(R"({"apiKey": "bench-key", "ttsVoice": "Aoede"})");
    file.close();
    NaliaConfigStore store({config}, QStringLiteral("nalia-bench-none"));
    SpeechManager speech(CharacterStore::shared(), store);
    speech.diagnostics().setTestMute(true);
    const QString text = QStringLiteral("A line that was spoken before.");
    TTSCache::store(text, QStringLiteral("Aoede"), speechLikeClip(2.0));
    QCoro::waitFor(ClipPlayer::warmUp(std::chrono::seconds(5)));
    for (auto _ : state) {
        speech.setLastSpokenText({});
        speech.speak(text, NaliaEmotion::happy);
        // The cache answers without waiting, so the first samples were written inside speak().
        state.PauseTiming();
        if (!speech.audioPlayer() || !speech.audioPlayer()->isPlaying())
            state.SkipWithError("the cached line did not start playing");
        speech.stopSpeaking();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    QFile::remove(config);
}
BENCHMARK(cachedSpeechToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

// What one envelope tick does: the envelope read at the player's position, the mouth eased
// toward it, the frame chosen, and the stuck guard's look-up of the picture that would show.
void lipSyncTick(benchmark::State &state) {
    const QList<float> envelope = GeminiTTSService::envelope(speechLikeClip(10.0), 60);
    CharacterArt &art = CharacterArt::shared();
    const QString id = CharacterStore::shared().selectedID();
    LipSync::FrameChooser chooser;
    double openness = 0;
    double position = 0;
    double now = 0;
    for (auto _ : state) {
        position = std::fmod(position + 1.0 / 60, 10.0);
        now += 1.0 / 60;
        const double target = LipSync::envelopeTarget(envelope, position);
        openness += (target > openness ? 0.6 : 0.3) * (target - openness);
        if (chooser.update(true, openness, false, now)) {
            benchmark::DoNotOptimize(art.frameBase(
                id, art.talkingExpression(id, FaceExpression::neutral), chooser.frame()));
        }
    }
}
BENCHMARK(lipSyncTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
