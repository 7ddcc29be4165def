// The desktop's clock of whole 1/60 s frames: frames as real time owes them,
// a few at most per displayed frame, and a slower game rather than a jump
// when the machine falls behind.
#include <gtest/gtest.h>

#include <vector>

#include "platform/common/FixedStep.h"

namespace {

using platform::FixedStepClock;
using platform::kFrameStep;

TEST(FixedStepClock, RunsTheFramesRealTimeOwesAFewAtATime) {
    struct Case {
        const char* what;
        std::vector<double> displays;  // real seconds between displayed frames
        std::vector<int> steps;        // game frames each display runs
    };
    for (const Case& c : {
             Case{"a 60 Hz display: one each", {kFrameStep, kFrameStep, kFrameStep}, {1, 1, 1}},
             Case{"a 30 Hz display: two each", {2 * kFrameStep, 2 * kFrameStep}, {2, 2}},
             Case{"a 144 Hz display: some run none",
                  {1.0 / 144, 1.0 / 144, 1.0 / 144, 1.0 / 144, 1.0 / 144},
                  {0, 0, 1, 0, 1}},
             Case{"halves carry over", {1.5 * kFrameStep, 1.5 * kFrameStep}, {1, 2}},
             Case{"a one-second stall runs four and drops the rest",
                  {1.0, kFrameStep},
                  {FixedStepClock::kMaxStepsPerDisplay, 1}},
             Case{"time going backwards owes nothing", {-1.0, kFrameStep}, {0, 1}},
         }) {
        FixedStepClock clock;
        std::vector<int> got;
        for (double seconds : c.displays) got.push_back(clock.advance(seconds));
        EXPECT_EQ(got, c.steps) << c.what;
    }
}

TEST(FixedStepClock, AnHourOfSteadyDisplaysIsAnHourOfFrames) {
    FixedStepClock clock;
    long frames = 0;
    for (int i = 0; i < 3600 * 60; ++i) frames += clock.advance(kFrameStep);
    EXPECT_EQ(frames, 3600L * 60);
}

TEST(FixedStepClock, TellsHowLongUntilTheNextFrameAndForgetsAfterTheBackground) {
    FixedStepClock clock;
    EXPECT_EQ(clock.advance(0.25 * kFrameStep), 0);
    EXPECT_NEAR(clock.untilNextStep(), 0.75 * kFrameStep, 1e-12);
    clock.reset();
    EXPECT_NEAR(clock.untilNextStep(), kFrameStep, 1e-12);
    EXPECT_EQ(clock.advance(0.9 * kFrameStep), 0) << "the quarter owed before was forgotten";
}

}  // namespace
