#pragma once
// The catch minigame's own menu: start a run (asking first when one is saved),
// the high-score board, and back to the main menu. Shown all at once.
#include <cstdint>

#include "engine/Scene.h"

class EGMainMenu : public eng::Scene {
public:
    // Builds the menu and hands it back autoreleased; nullptr if the scene base fails.
    static EGMainMenu* createScene();
    // Reads "egLevelSave" and puts up the chalkboard with its content at once.
    // False only if the scene base fails.
    bool init() override;

    // "Start Game": the erase prompt when a run is saved, else a new run via the how-to
    // screen (once per menu).
    void startGame(eng::Ref* sender);

private:
    // Adds the chalkboard, the title, the three choices and the back button.
    void chalkboard_blank(float dt);
    // "Continue" and "High Scores": the minigame high-score board.
    void goToMiniHighScores(eng::Ref* sender);
    // Back button: the main menu.
    void backToMainMenu(eng::Ref* sender);

    // Set once "Start Game" has begun a new run, so a second tap does nothing.
    bool startTapped = false;
    // "egLevelSave" as the menu was built; 2 or more means a run is saved.
    int32_t savedEggLevel = 0;
};
