#pragma once
// The game's frame as the backends run it: exactly 1/60 s of game time, on
// the runner's virtual clock and on the desktop's real one alike, so that a
// desktop session and its replay see the same frames.

namespace platform {

// Game time of one frame, in seconds.
inline constexpr double kFrameStep = 1.0 / 60.0;

// Turns the real time between displayed frames into whole game frames. A
// machine that falls behind by more than kMaxStepsPerDisplay frames drops the
// rest of the owed time, so the game slows down instead of jumping ahead.
class FixedStepClock {
public:
    // Most game frames one displayed frame may run.
    static constexpr int kMaxStepsPerDisplay = 4;

    // Adds SECONDS of real time (negative counts as 0); returns how many game
    // frames are due now, 0 to kMaxStepsPerDisplay, and takes them off the owed time.
    int advance(double seconds);
    // Seconds of real time until the next game frame is due (0 when one is due).
    double untilNextStep() const;
    // Forgets the owed time (the app comes back from the background).
    void reset() { owed = 0; }

private:
    double owed = 0;
};

}  // namespace platform
