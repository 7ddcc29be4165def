// How the scene graph scales: the cost of one frame per node, and of a scene
// leaving the stage, at 1k, 10k and 100k nodes. Every node runs an action and
// one in ten has a timer, as a busy screen's nodes do.
// Target: leaving with 100k nodes within 15 times the cost of 10k (linear).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Nodes hang in groups of this many under plain parent nodes.
constexpr int kGroup = 100;

// A scene of COUNT sprites, each walking back and forth, every tenth ticking.
eng::Scene* busyScene(int count) {
    eng::Scene* scene = eng::Scene::create();
    eng::Node* group = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % kGroup == 0) {
            group = eng::Node::create();
            scene->addChild(group);
        }
        eng::Sprite* s = eng::Sprite::create();
        s->setPosition(static_cast<float>(i % 480), static_cast<float>(i % 320));
        s->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::MoveBy::create(0.5f, {10, 0}), eng::MoveBy::create(0.5f, {-10, 0})})));
        if (i % 10 == 0)
            s->schedule(
                "tick", [](float) {}, 0.1f);
        group->addChild(s);
    }
    return scene;
}

// Puts a scene of COUNT nodes on the stage and runs its first frames.
void stageWith(int count) {
    eng::Stage& stage = eng::Stage::instance();
    stage.reset();
    stage.runWithScene(busyScene(count));
    stage.frame(kFrame, nullptr);
    stage.frame(kFrame, nullptr);
}

void BM_FramePerNode(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    stageWith(count);
    for (auto _ : state) eng::Stage::instance().frame(kFrame, nullptr);
    state.counters["ns_per_node"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    eng::Stage::instance().reset();
}
BENCHMARK(BM_FramePerNode)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Pushes the scene out of the processor's caches by walking a buffer larger
// than any of them (128 MiB), so a leave measured next starts from memory.
void evictCaches() {
    static std::vector<char> junk(128u << 20);
    for (size_t i = 0; i < junk.size(); i += 64) ++junk[i];
    benchmark::DoNotOptimize(junk.data());
}

// Seconds the frame takes that swaps a scene of COUNT nodes for an empty one;
// COLD starts it with the scene out of the caches.
double leaveSeconds(int count, bool cold = false) {
    stageWith(count);
    if (cold) evictCaches();
    eng::Stage& stage = eng::Stage::instance();
    stage.replaceScene(eng::Scene::create());
    auto t0 = std::chrono::steady_clock::now();
    stage.frame(kFrame, nullptr);
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(t1 - t0).count();
}

void BM_LeaveStage(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    for (auto _ : state) state.SetIterationTime(leaveSeconds(count));
    eng::Stage::instance().reset();
}
BENCHMARK(BM_LeaveStage)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// 10k and 100k in turn, so drift hits both alike; reports the quickest of each
// (the run least disturbed by the rest of a shared machine) and their ratio
// (linear: 10). A 10k scene (about 6 MB) leaves from the processor's caches
// while a 100k one cannot, so the ratio of scenes that start out of the caches
// is reported too: it shows the work itself, apart from the cache's size.
void BM_LeaveStageScaling(benchmark::State& state) {
    double small = 1e9, large = 1e9, smallCold = 1e9, largeCold = 1e9;
    for (auto _ : state) {
        small = std::min(small, leaveSeconds(10000));
        large = std::min(large, leaveSeconds(100000));
        smallCold = std::min(smallCold, leaveSeconds(10000, true));
        largeCold = std::min(largeCold, leaveSeconds(100000, true));
    }
    state.counters["ms_10k"] = 1000 * small;
    state.counters["ms_100k"] = 1000 * large;
    state.counters["ratio"] = large / small;
    state.counters["ratio_cold"] = largeCold / smallCold;
    eng::Stage::instance().reset();
}
BENCHMARK(BM_LeaveStageScaling)->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
