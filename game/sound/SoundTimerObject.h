#pragma once
// Carrier of the delayed music restart: the global scheduler needs an object to
// hang the timer on, and this one is never part of a scene.
#include "engine/Ref.h"

class SoundTimerObject : public eng::Ref {
public:
    // Interval of the delayed music restart, in seconds.
    static constexpr float RESTART_DELAY = 2.0f;

    // Requests a restart RESTART_DELAY s from now on the global scheduler; a pending one is kept.
    void scheduleRestart();
    // Fires once per request: restarts the last music from its start.
    void onEnterForeground(float dt);
};
