// Processor use of the listening side: idle (never used, and after a live-mode session ended),
// against live mode listening to a silent microphone. Run it in the test desktop, which has a
// microphone: bash tools/test-desktop.sh build/bin/bench_listening
#include "voice/MicCapture.h"
#include "voice/PocketSphinxRecognizer.h"
#include "voice/SpeakingSide.h"
#include "voice/VoiceListener.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

class Silent : public SpeakingSide {
public:
    bool isSpeaking() const override { return false; }
    bool isPreparingVoice() const override { return false; }
    double speechEndedAt() const override { return 0; }
    bool isWearingHeadphones() const override { return false; }
    void stopSpeaking() override {}
};

void runEventLoop(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

enum class Phase { NeverListened, AfterListening, Listening };

// Each iteration lets the event loop run for one second and counts the processor time the
// whole process spent meanwhile (every thread: capture, decoder, main).
void listeningProcessorUse(benchmark::State &state) {
    const auto phase = Phase(state.range(0));
    QElapsedTimer clock;
    clock.start();
    MicCapture mic;
    PocketSphinxRecognizer recognizer;
    Silent speaker;
    VoiceListener listener(mic, recognizer, speaker,
                           [&clock] { return double(clock.nsecsElapsed()) / 1e9; });
    if (phase != Phase::NeverListened) {
        listener.startHandsFree([](const QString &) {});
        runEventLoop(3000); // the decoder loads and decodes the silence
    }
    if (phase == Phase::AfterListening)
        listener.stopHandsFree();
    runEventLoop(200);

    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        const double cpuBefore = processSeconds();
        QElapsedTimer elapsed;
        elapsed.start();
        runEventLoop(1000);
        cpu += processSeconds() - cpuBefore;
        wall += double(elapsed.nsecsElapsed()) / 1e9;
    }
    state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / wall;
    state.SetLabel(phase == Phase::NeverListened    ? "idle, never listened"
                   : phase == Phase::AfterListening ? "idle after a live-mode session"
                                                    : "live mode, silent microphone");
}

} // namespace

BENCHMARK(listeningProcessorUse)
    ->DenseRange(0, 2)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
