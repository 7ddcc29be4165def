// How fast the autoplay bot plays: 30 cafe levels at one reaction time, the
// runner's frames plus the bot's look at every frame and its touches, in this
// process on one core. Target: the 30 levels in under 3 s.
#include <benchmark/benchmark.h>

#include "engine/Files.h"
#include "platform/headless/Autoplay.h"
#include "support/BenchFailures.h"

namespace {

void BM_AutoplayCafe30Levels(benchmark::State& state, bool hard, double reaction) {
    eng::setAssetRoot(BREWHAVEN_ASSET_DIR);
    headless::AutoplayOptions options;
    options.game = "cafe";
    options.hard = hard;
    options.levels = 30;
    options.reaction = reaction;
    long frames = 0;
    for (auto _ : state) {
        headless::AutoplayResult r = headless::autoplay(options, {}, {});
        if (r.exitCode != 0) return benchsupport::fail(state, "the autoplay failed: " + r.error);
        frames += r.frames;
    }
    state.counters["game_s"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_AutoplayCafe30Levels, normal_0_4s, false, 0.4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_AutoplayCafe30Levels, hard_0_8s, true, 0.8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }
