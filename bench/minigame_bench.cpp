// The catch minigame played headless with the girl following the cupcakes:
// - one level of 180 s at the busiest pace (four cupcakes at once, a spawn
//   every 1.1 s). Target: 5,000 times real time or more (realtime_x).
// - a run of ten levels through the level-complete screens, measuring the
//   process's resident memory as each level starts. Target: every level from
//   the second on within 5% of the second's (rss_drift_pct).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/Navigation.h"
#include "engine/Files.h"
#include "engine/Stage.h"
#include "minigame/EGGameplayScene.h"
#include "minigame/EGRunState.h"

namespace {

// Design points inside each belt's touch zone (belt 1 first).
constexpr float kZoneTaps[4][2] = {{80, 226}, {400, 225}, {80, 134}, {400, 133}};
constexpr double kFrame = 1.0 / 60.0;

void freshStage() {
    eng::setAssetRoot(BREWHAVEN_ASSET_DIR);
    eng::Stage& stage = eng::Stage::instance();
    stage.reset();
    auto view = std::make_unique<eng::View>("bench", 960, 640);
    view->setDesignResolution(480, 320, eng::ResolutionPolicy::NoBorder);
    stage.setView(std::move(view));
}

// The player: taps the zone of the cupcake that has travelled longest, unless the
// girl is there already or a tap is still under way.
class Follower {
public:
    void beforeFrame() {
        eng::Stage& stage = eng::Stage::instance();
        if (lifting) {
            stage.queueTouch({eng::TouchPhase::Ended, liftAt});
            lifting = false;
            return;
        }
        auto* level = dynamic_cast<EGGameplayScene*>(stage.runningScene());
        if (!level) return;
        int belt = oldestCupcakeBelt(level);
        if (belt == 0 || belt == level->status().girlBelt) return;
        eng::Vec2 px =
            stage.view()->designToPixel({kZoneTaps[belt - 1][0], kZoneTaps[belt - 1][1]});
        stage.queueTouch({eng::TouchPhase::Began, px});
        lifting = true;
        liftAt = px;
        ++taps;
    }
    long taps = 0;

private:
    // Cupcakes are the tagged pictures at z 8, in the order they were spawned.
    static int oldestCupcakeBelt(const eng::Node* level) {
        for (const eng::Node* n : level->children())
            if (n->z() == 8 && n->tag() >= 1 && n->tag() <= 12) return (n->tag() - 1) / 3 + 1;
        return 0;
    }
    bool lifting = false;
    eng::Vec2 liftAt;
};

void BM_MinigameLevel180sFollowingTheCupcakes(benchmark::State& state) {
    long caught = 0, missed = 0, taps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshStage();
        minigame::RunState& r = minigame::run();
        r.newRun();
        // Level 10's pace, with a goal and lives that last the whole 180 s.
        while (r.eggLevel < 10) r.levelUp();
        r.eggGoalIncrease = 100000;
        r.eggLives = 1000000;
        nav::toEGLevel();
        Follower player;
        state.ResumeTiming();
        for (int frame = 0; frame < 180 * 60; ++frame) {
            player.beforeFrame();
            eng::Stage::instance().frame(kFrame, nullptr);
        }
        state.PauseTiming();
        caught += r.eggPoints;
        missed += 1000000 - r.eggLives;
        taps += player.taps;
        eng::Stage::instance().reset();
        state.ResumeTiming();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["realtime_x"] = benchmark::Counter(180.0 * n, benchmark::Counter::kIsRate);
    state.counters["caught"] = static_cast<double>(caught) / n;
    state.counters["missed"] = static_cast<double>(missed) / n;
    state.counters["moves"] = static_cast<double>(taps) / n;
}
BENCHMARK(BM_MinigameLevel180sFollowingTheCupcakes)->Unit(benchmark::kMillisecond);

long residentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A run from level 1 through ten won levels and their level-complete screens.
void BM_MinigameTenLevelsResidentMemory(benchmark::State& state) {
    std::vector<long> atLevel;
    double drift = 0;
    for (auto _ : state) {
        freshStage();
        minigame::RunState& r = minigame::run();
        r.newRun();
        r.eggLives = 1000000;  // misses cost nothing here: the run must reach level 10
        nav::toEGLevel();
        Follower player;
        atLevel.clear();
        bool inLevel = false;
        // At most an hour of game time.
        for (long frame = 0; frame < 3600L * 60 && atLevel.size() <= 10; ++frame) {
            player.beforeFrame();
            eng::Stage::instance().frame(kFrame, nullptr);
            bool level =
                dynamic_cast<const EGGameplayScene*>(eng::Stage::instance().runningScene());
            if (level && !inLevel) atLevel.push_back(residentKb());
            inLevel = level;
        }
        eng::Stage::instance().reset();
        if (atLevel.size() < 10) {
            state.SkipWithError("the run did not reach level 10");
            return;
        }
        drift = 0;
        for (size_t i = 1; i < 10; ++i)
            drift = std::max(drift, std::abs(double(atLevel[i] - atLevel[1])) / atLevel[1] * 100);
    }
    state.counters["rss_level2_kb"] = static_cast<double>(atLevel[1]);
    state.counters["rss_level10_kb"] = static_cast<double>(atLevel[9]);
    state.counters["rss_drift_pct"] = drift;
    if (drift > 5) state.SkipWithError("resident memory grew more than 5% over the levels");
}
BENCHMARK(BM_MinigameTenLevelsResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
