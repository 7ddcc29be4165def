#pragma once
// STUB: placeholder until the screen is written.
#include "engine/Scene.h"

class GameplayScene : public eng::Scene {
public:
    // Builds the screen and hands it back autoreleased; nullptr if the scene base fails.
    static GameplayScene* createScene();
};
