// How fast the autoplay bot plays: 30 cafe levels at one reaction time, the
// runner's frames plus the bot's look at every frame and its touches, in this
// process on one core. Target: the 30 levels in under 3 s.
// And how flat memory stays over long play: 5,000 levels of each game, the
// resident memory at level 5,000 within 2% of level 500.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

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

constexpr int kSettledLevel = 500;
constexpr int kLongPlayLevels = 5000;
constexpr double kMostGrowth = 0.02;

// The resident memory a progress line ends with ("..., rss 7920 kB"); 0 if none.
long residentIn(const std::string& progress) {
    size_t at = progress.rfind("rss ");
    return at == std::string::npos ? 0 : std::atol(progress.c_str() + at + 4);
}

void BM_LongPlayMemory(benchmark::State& state, const char* game) {
    eng::setAssetRoot(BREWHAVEN_ASSET_DIR);
    headless::AutoplayOptions options;
    options.game = game;
    options.levels = kLongPlayLevels;
    long settled = 0, last = 0;
    for (auto _ : state) {
        int played = 0;
        headless::AutoplayResult r =
            headless::autoplay(options, {}, [&](const std::string&, const std::string& progress) {
                ++played;
                if (played == kSettledLevel) settled = residentIn(progress);
                last = residentIn(progress);
            });
        if (r.exitCode != 0) return benchsupport::fail(state, "the autoplay failed: " + r.error);
    }
    double growth = settled > 0 ? static_cast<double>(last - settled) / settled : 1;
    state.counters["rss_500_kB"] = static_cast<double>(settled);
    state.counters["rss_5000_kB"] = static_cast<double>(last);
    state.counters["growth_pct"] = 100 * growth;
    if (growth > kMostGrowth)
        benchsupport::fail(state, "resident memory grew " + std::to_string(100 * growth) +
                                      "% from level 500 to level 5000");
}
BENCHMARK_CAPTURE(BM_LongPlayMemory, cafe, "cafe")->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LongPlayMemory, minigame, "minigame")->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }
