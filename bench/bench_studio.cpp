// How long one studio loop takes to render, in wall-clock time (the loop renders on several
// threads). The loop is 16 seconds of audio; the first start of a track waits for its
// rendering, so it has to take a small fraction of that.
#include "automation/StudioSynthesizer.h"
#include "automation/StudioTrack.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double loopSeconds = 16.0;

void BM_SynthesizeStudioLoop(benchmark::State &state) {
    const StudioTrack &track = StudioTrack::all()[int(state.range(0))];
    for (auto _ : state)
        benchmark::DoNotOptimize(StudioSynthesizer::synthesizeStudioLoop(track));
    state.SetLabel(track.id.toStdString());
    // Seconds of audio rendered per second of work.
    state.counters["x_realtime"] =
        benchmark::Counter(loopSeconds * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_SynthesizeStudioLoop)->DenseRange(0, 3)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
