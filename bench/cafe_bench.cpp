// Cafe levels played by the headless runner in this process, each timed
// against its own opening (the same script up to the moment the level
// enters), so only the 180 s of the level count:
// - idle: a normal level without a touch;
// - busy: a hard level (all three places fill) with a bot that builds every
//   order it sees and drags the tray to the customer every few seconds.
// Target: 20,000 times real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "platform/headless/Runner.h"
#include "support/BenchFailures.h"
#include "support/CafeDriver.h"

namespace {

constexpr double kLevelSeconds = 180;

struct Scripts {
    std::string idle, idleOpening, busy, busyOpening;
    int served = 0;
};

const Scripts& scripts() {
    static const Scripts s = [] {
        Scripts out;
        out.idle = benchsupport::idleLevelScript(kLevelSeconds);
        out.idleOpening = benchsupport::levelOpeningScript(false);
        out.busy = benchsupport::busyLevelScript(kLevelSeconds, &out.served);
        out.busyOpening = benchsupport::levelOpeningScript(true);
        return out;
    }();
    return s;
}

void pairedLevel(benchmark::State& state, const std::string& level, const std::string& opening) {
    using Clock = std::chrono::steady_clock;
    // Streamed away, as the binary streams to a file, but for what says an asset is missing:
    // a placeholder costs less than the picture it stands for.
    std::string missing;
    headless::RunOptions options;
    options.onLine = [&](const std::string& line) {
        if (missing.empty() && line.find("\"text\":\"missing ") != std::string::npos)
            missing = line;
    };
    Clock::duration whole{}, start{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        headless::RunResult a = headless::runScript(level, options);
        auto t1 = Clock::now();
        headless::RunResult b = headless::runScript(opening, options);
        auto t2 = Clock::now();
        if (a.exitCode != 0 || b.exitCode != 0) return benchsupport::fail(state, a.error + b.error);
        if (!missing.empty()) return benchsupport::fail(state, missing);
        whole += t1 - t0;
        start += t2 - t1;
    }
    double n = static_cast<double>(state.iterations());
    double levelSeconds = std::chrono::duration<double>(whole - start).count() / n;
    state.counters["level_ms"] = 1000 * levelSeconds;
    state.counters["opening_ms"] = 1000 * std::chrono::duration<double>(start).count() / n;
    state.counters["realtime_x"] = kLevelSeconds / levelSeconds;
}

void BM_CafeLevelIdle(benchmark::State& state) {
    pairedLevel(state, scripts().idle, scripts().idleOpening);
}
BENCHMARK(BM_CafeLevelIdle)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CafeLevelBusy(benchmark::State& state) {
    pairedLevel(state, scripts().busy, scripts().busyOpening);
    state.counters["right_serves"] = scripts().served;
}
BENCHMARK(BM_CafeLevelBusy)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }
