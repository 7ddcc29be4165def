#include "platform/common/FixedStep.h"

#include <algorithm>

namespace platform {

int FixedStepClock::advance(double seconds) {
    owed += std::max(seconds, 0.0);
    // What is owed beyond the steps of one display is not made up later.
    owed = std::min(owed, kMaxStepsPerDisplay * kFrameStep);
    int steps = 0;
    // A hair of tolerance, so that a display exactly one frame long runs its frame
    // and does not leave it to the next display through rounding.
    constexpr double kTolerance = 1e-9;
    while (steps < kMaxStepsPerDisplay && owed + kTolerance >= kFrameStep) {
        owed = std::max(owed - kFrameStep, 0.0);
        ++steps;
    }
    return steps;
}

double FixedStepClock::untilNextStep() const { return std::max(kFrameStep - owed, 0.0); }

}  // namespace platform
