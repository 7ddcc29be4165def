#pragma once
// Shown when a minigame level is won: the run moves up a level and is saved as
// the screen opens, the level-complete banner shows, and 7 s later the next
// level opens.
#include "engine/Scene.h"

class EGResultsScene : public eng::Scene {
public:
    // Builds the screen and hands it back autoreleased; nullptr if the scene base fails.
    static EGResultsScene* createScene();
    // Sound, background, the banner of the level just won, the level-up step (saved and
    // flushed) and the 7 s timer; false only if the scene base fails.
    bool init() override;

private:
    // Runs once, 7 s in: opens the next level.
    void nextEggLevel(float dt);
};
