#pragma once
// An in-process stage for tests: a 960 x 640 view over the 480 x 320 design,
// the real assets, recording fakes for every service and a virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Services.h"
#include "engine/Stage.h"
#include "platform/trace/RecordingSession.h"
#include "support/TraceTools.h"

namespace testsupport {

// A generator that hands out the values a test lists, in order; running out fails the test.
class ScriptedRandom final : public eng::Random {
public:
    int next() override;
    // A scripted run draws what the test queued, whatever the seed.
    void seed(unsigned /*value*/) override {}
    void push(std::initializer_list<int> values) { queue.insert(queue.end(), values); }
    size_t left() const { return queue.size(); }
    // Drops the values not drawn yet.
    void clear() { queue.clear(); }
    int drawn = 0;

private:
    std::deque<int> queue;
};

class StageFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Remakes the view at W x H pixels (design 480 x 320, no border) and the
    // content scale factor of that height.
    void setFrame(float w, float h);
    // Runs the scene (it enters on the next frame) and runs that frame.
    void run(eng::Scene* scene);
    void runFrames(long count);
    void wait(double seconds) { runFrames(std::lround(seconds * 60)); }
    // Touch down and up at a design point, one frame each.
    void tap(float x, float y);
    // Taps the centre of the first shown node whose image or text is WHAT; fails when none is.
    void tapShown(const std::string& what);
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    // Use the scripted generator from now on (the session's GameRandom otherwise).
    void useScriptedRandom() { recorder->setRandom(&scripted); }

    // Trace lines since SetUp (or since clearTrace), parsed.
    std::vector<JsonValue> events() const;
    std::vector<std::string> lines() const { return recorder->trace.lines(); }
    void clearTrace() { recorder->trace.clear(); }
    // Effect / music files played, in order.
    std::vector<std::string> effects() const;
    std::vector<std::string> music() const;
    // The running scene's tree as parsed JSON.
    JsonValue tree() const;
    // The class of the running scene ("" when none).
    std::string sceneName() const;

    eng::Stage& stage() { return eng::Stage::instance(); }

    std::unique_ptr<eng::SettingsStore> store;
    std::unique_ptr<trace::RecordingSession> recorder;
    ScriptedRandom scripted;
    TempDir dataDir;
    long frame = 0;
};

}  // namespace testsupport
