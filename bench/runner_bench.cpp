// How fast the headless runner plays a busy scene: 60 moving, animated
// sprites and 10 timers for 180 s of game time at 1/60 s a frame.
// Target: 180 s of play in under 36 ms (5,000 times real time).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Files.h"
#include "engine/Renderer.h"
#include "engine/Stage.h"
#include "support/BenchFailures.h"
#include "support/DemoScene.h"

namespace {

// The runner's own frames (it has no screen, so it draws nothing); with
// DRAW, every frame also walks the drawing path into a counting renderer.
void play180s(benchmark::State& state, bool draw) {
    eng::setAssetRoot(BREWHAVEN_ASSET_DIR);
    eng::CountingRenderer renderer;
    // A placeholder draws and moves like nothing the demo is meant to show.
    if (!eng::Stage::instance().textures().get("demo.png")->valid())
        return benchsupport::fail(state, "demo.png is missing from " + eng::assetRoot());
    for (auto _ : state) {
        state.PauseTiming();
        eng::Stage& stage = eng::Stage::instance();
        stage.reset();
        auto view = std::make_unique<eng::View>("bench", 960, 640);
        view->setDesignResolution(480, 320, eng::ResolutionPolicy::NoBorder);
        stage.setView(std::move(view));
        testsupport::DemoScene* scene = testsupport::DemoScene::create(60, 10);
        stage.runWithScene(scene);
        state.ResumeTiming();
        for (int frame = 0; frame < 180 * 60; ++frame)
            stage.frame(1.0 / 60.0, draw ? &renderer : nullptr);
        benchmark::DoNotOptimize(renderer.quads);
    }
    state.counters["realtime_x"] = benchmark::Counter(
        180.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    eng::Stage::instance().reset();
}
void BM_HeadlessPlay180s(benchmark::State& state) { play180s(state, false); }
void BM_HeadlessPlay180sWithDrawing(benchmark::State& state) { play180s(state, true); }
BENCHMARK(BM_HeadlessPlay180s)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessPlay180sWithDrawing)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }
