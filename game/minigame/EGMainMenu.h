#pragma once
// The catch minigame's own menu: start a run (asking first when one is saved),
// the high-score board, and back to the main menu. Shown all at once.
#include <cstdint>

#include "ui/ChalkboardScreen.h"

class EGMainMenu : public ChalkboardScreen {
public:
    // Builds the menu and hands it back autoreleased; nullptr if the scene base fails.
    static EGMainMenu* createScene();
    // The board at once, with no title first; the back button leads to the main menu.
    EGMainMenu();
    // Reads "egLevelSave", then puts up the chalkboard with its content at once.
    // False only if the scene base fails.
    bool init() override;

    // "Start Game": the erase prompt when a run is saved, else a new run via the how-to
    // screen (once per menu).
    void startGame(eng::Ref* sender);

private:
    // The title and the three choices.
    void fillBoard(eng::Sprite* board) override;
    // "Continue" and "High Scores": the minigame high-score board.
    void goToMiniHighScores(eng::Ref* sender);

    // Set once "Start Game" has begun a new run, so a second tap does nothing.
    bool startTapped = false;
    // "egLevelSave" as the menu was built; 2 or more means a run is saved.
    int32_t savedEggLevel = 0;
};
