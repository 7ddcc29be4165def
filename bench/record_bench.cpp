// What recording a session costs the desktop each frame: the `frames` line
// growing in the file and in memory, and a touch phase every few frames, as a
// drag would give them. Target: at most 2% of a frame's time (1/60 s), that is
// 333 us a frame; "frame_share_ppm" says how much of it the recording takes, in
// millionths (2% is 20000).
// A cafe level's own frame is measured beside it for scale.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Navigation.h"
#include "cafe/RunState.h"
#include "engine/Files.h"
#include "engine/Renderer.h"
#include "engine/Services.h"
#include "engine/Stage.h"
#include "platform/common/FixedStep.h"
#include "platform/desktop/SessionRecorder.h"

namespace {

// Millionths of one 1/60 s frame that each iteration took, from the loop's wall time.
class ShareOfFrame {
public:
    ShareOfFrame() : start(std::chrono::steady_clock::now()) {}
    void report(benchmark::State& state) const {
        std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        double perIteration = spent.count() / static_cast<double>(state.iterations());
        state.counters["frame_share_ppm"] = 1e6 * perIteration / platform::kFrameStep;
    }

private:
    std::chrono::steady_clock::time_point start;
};

// One recorded frame; TOUCH_EVERY frames one of them carries a touch phase.
void recordFrames(benchmark::State& state, bool toFile) {
    char folder[] = "/tmp/brewhaven-bench-XXXXXX";
    std::string file = toFile && ::mkdtemp(folder) ? std::string(folder) + "/session.txt" : "";
    auto recorder = std::make_unique<desktop::SessionRecorder>(file);
    recorder->begin({{960, 640}, 1, 0, nullptr});
    const long touchEvery = state.range(0);
    long n = 0;
    ShareOfFrame share;
    for (auto _ : state) {
        if (++n % touchEvery == 0)
            recorder->touchFrame(eng::TouchPhase::Moved, {240.25f + float(n % 7), 160.5f});
        else
            recorder->frame();
    }
    share.report(state);
    recorder.reset();
    if (!file.empty()) {
        ::unlink(file.c_str());
        ::rmdir(folder);
    }
}
void BM_RecordFrameToFileAndMemory(benchmark::State& state) { recordFrames(state, true); }
void BM_RecordFrameToMemory(benchmark::State& state) { recordFrames(state, false); }
// A touch every 2 frames (a fast drag), every 8, and none for long stretches.
BENCHMARK(BM_RecordFrameToFileAndMemory)->Arg(2)->Arg(8)->Arg(1000000);
BENCHMARK(BM_RecordFrameToMemory)->Arg(2)->Arg(8)->Arg(1000000);

// For scale: one frame of a first cafe level, its drawing walked, the game's
// own work that the recording rides along with (without the window's drawing).
void BM_CafeLevelFrame(benchmark::State& state) {
    eng::setAssetRoot(BREWHAVEN_ASSET_DIR);
    eng::CountingRenderer renderer;
    eng::Stage& stage = eng::Stage::instance();
    stage.reset();
    auto view = std::make_unique<eng::View>("bench", 960, 640);
    view->setDesignResolution(480, 320, eng::ResolutionPolicy::NoBorder);
    stage.setView(std::move(view));
    eng::seedRandom(1);
    cafe::run().newRun(/*hard=*/false);
    nav::toCafeLevel();
    long frames = 0;
    ShareOfFrame share;
    for (auto _ : state) {
        // A level lasts 180 s; start a fresh one before it ends.
        if (++frames % (170 * 60) == 0) nav::toCafeLevel();
        stage.frame(platform::kFrameStep, &renderer);
    }
    share.report(state);
    benchmark::DoNotOptimize(renderer.quads);
    stage.reset();
}
BENCHMARK(BM_CafeLevelFrame);

}  // namespace
