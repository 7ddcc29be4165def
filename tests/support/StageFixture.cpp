/*
 * Drives the engine's one shared stage inside the test process, a sixtieth of a second at a time.
 * Input goes in as queued touches, each followed by a frame; what happened comes back out of the
 * recorded trace or the running scene's tree. Because the stage outlives a test, it is reset both
 * before and after each one.
 */
#include "support/StageFixture.h"

#include <cmath>

#include "app/BrewhavenApp.h"
#include "engine/ClassName.h"
#include "engine/Files.h"
#include "platform/common/SqliteSettings.h"
#include "platform/headless/Runner.h"
#include "platform/trace/TreeDump.h"

namespace testsupport {

int ScriptedRandom::next() {
    ++drawn;
    if (queue.empty()) {
        // ADD_FAILURE marks the test failed but does not stop it, so a value must still go back to
        // the caller.
        ADD_FAILURE() << "the game drew more random numbers than the test scripted (draw " << drawn
                      << ")";
        return 0;
    }
    int v = queue.front();
    queue.pop_front();
    return v;
}

void StageFixture::SetUp() {
    eng::Stage::instance().reset();
    eng::setAssetRoot(BREWHAVEN_ASSET_DIR);
    // The settings live in this fixture's own temporary folder, so no test sees what another one
    // saved.
    store = platform::SqliteSettingsStore::open(platform::settingsDbPath(dataDir.path()));
    recorder = std::make_unique<trace::RecordingSession>(*store);
    recorder->trace.keepLines(true);
    setFrame(960, 640);
}

void StageFixture::TearDown() {
    // The recorder was built on the store and serves the stage, so the stage is reset first, then
    // the recorder goes; the store stays until the fixture is destroyed.
    eng::Stage::instance().reset();
    recorder.reset();
}

void StageFixture::setFrame(float w, float h) {
    auto view = std::make_unique<eng::View>("test", w, h);
    view->setDesignResolution(480, 320, eng::ResolutionPolicy::NoBorder);
    eng::Stage::instance().setView(std::move(view));
    eng::Stage::instance().setContentScaleFactor(contentScaleForFrameHeight(h));
}

void StageFixture::run(eng::Scene* scene) {
    eng::Stage::instance().replaceScene(scene);
    runFrames(1);
}

void StageFixture::runFrames(long count) {
    for (long i = 0; i < count; ++i) {
        ++frame;
        // The clock moves before the frame runs, so events are stamped with the frame that causes
        // them: frame 60 reads 1.0 s.
        recorder->trace.setClock(static_cast<double>(frame) / 60.0, frame);
        eng::Stage::instance().frame(1.0 / 60.0, nullptr);
    }
}

namespace {
// Tests speak in design points but the stage takes pixels; in a 960 x 640 view the design centre
// (240, 160) is pixel (480, 320).
eng::Vec2 pixelOf(float x, float y) { return eng::Stage::instance().view()->designToPixel({x, y}); }
}  // namespace

void StageFixture::down(float x, float y) {
    stage().queueTouch({eng::TouchPhase::Began, pixelOf(x, y)});
    runFrames(1);
}
void StageFixture::move(float x, float y) {
    stage().queueTouch({eng::TouchPhase::Moved, pixelOf(x, y)});
    runFrames(1);
}
void StageFixture::up(float x, float y) {
    stage().queueTouch({eng::TouchPhase::Ended, pixelOf(x, y)});
    runFrames(1);
}
void StageFixture::tap(float x, float y) {
    down(x, y);
    up(x, y);
}

void StageFixture::tapShown(const std::string& what) {
    JsonValue root = tree();
    std::vector<const JsonValue*> nodes = shownNodes(root, what);
    ASSERT_FALSE(nodes.empty()) << "nothing shown shows " << what;
    auto [x, y] = boxCentre(*nodes[0]);
    tap(static_cast<float>(x), static_cast<float>(y));
}

std::vector<JsonValue> StageFixture::events() const {
    // Every call parses the whole trace again and returns copies, so the result stays valid after
    // the trace is cleared.
    std::vector<JsonValue> out;
    for (const std::string& l : recorder->trace.lines()) out.push_back(parseJson(l));
    return out;
}

std::vector<std::string> StageFixture::effects() const {
    std::vector<std::string> out;
    for (const JsonValue& e : events())
        if (e["ev"].str == "audio" && e["op"].str == "effect") out.push_back(e["file"].str);
    return out;
}

std::vector<std::string> StageFixture::music() const {
    std::vector<std::string> out;
    for (const JsonValue& e : events())
        if (e["ev"].str == "audio" && e["op"].str == "music") out.push_back(e["file"].str);
    return out;
}

JsonValue StageFixture::tree() const {
    eng::Scene* scene = eng::Stage::instance().runningScene();
    return scene ? parseJson(trace::describeTree(scene)) : JsonValue{};
}

std::string StageFixture::sceneName() const {
    return eng::gameClassName(eng::Stage::instance().runningScene());
}

}  // namespace testsupport
