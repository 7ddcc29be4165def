#pragma once
// Shown when a minigame level is won: the level-complete banner for 2 s, then
// the run moves up a level and is saved, and 5 s later the next level opens.
#include "engine/Scene.h"

class EGResultsScene : public eng::Scene {
public:
    // Builds the screen and hands it back autoreleased; nullptr if the scene base fails.
    static EGResultsScene* createScene();
    // Sound, background, the banner of the level just won and the 2 s timer; false only
    // if the scene base fails.
    bool init() override;

private:
    // Runs once, 2 s in: the level-up step (saved and flushed), then the 5 s timer.
    void updateValues(float dt);
    // Runs once, 5 s after updateValues: opens the next level.
    void nextEggLevel(float dt);
};
