#pragma once
// Shown when a cafe level is lost: the game-over sound and picture for 3 s,
// then the saved run is cleared and the high-score board opens.
#include "engine/Scene.h"

class GameOver : public eng::Scene {
public:
    // Builds the screen and hands it back autoreleased; nullptr if the scene base fails.
    static GameOver* createScene();
    // Sound, picture and the 3 s timer; false only if the scene base fails.
    bool init() override;

private:
    // Runs once, 3 s in: stores levelSave 0 (flushed) and opens the high-score board.
    void goToMainMenu(float dt);
};
