#pragma once
// How to play the catch minigame, shown before level 1 of every new run; its
// start button opens the level.
#include "engine/Scene.h"

class EGHowTo : public eng::Scene {
public:
    // Builds the screen and hands it back autoreleased; nullptr if the scene base fails.
    static EGHowTo* createScene();
    // Puts up the chalkboard with its content at once. False only if the scene base fails.
    bool init() override;

private:
    // Adds the chalkboard, the instructions picture and the start button.
    void chalkboard_blank(float dt);

    // Start button: a minigame level of the run as it stands.
    void gameStart(eng::Ref* sender);
};
