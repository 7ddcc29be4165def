#pragma once
// A small scene of the engine's own, with no game in it: moving, animated
// sprites, timers and a menu. The runner's tests and benchmark play it.
#include "engine/Scene.h"

namespace testsupport {

class DemoScene : public eng::Scene {
public:
    static DemoScene* create(int sprites, int timers) {
        return eng::create<DemoScene>(sprites, timers);
    }
    // SPRITES walk across the screen, turning and flipping through frames; TIMERS
    // tick at different rates and count.
    bool init(int sprites, int timers);
    // Ticks counted by all timers so far.
    long ticks() const { return tickCount; }
    // Taps on the demo's button.
    int taps() const { return tapCount; }

private:
    long tickCount = 0;
    int tapCount = 0;
};

// Hands the stage an application that opens a DemoScene (the runner's `start`).
void demoEntry();

}  // namespace testsupport
