#pragma once
// The minigame's high-score board: its five best run scores on a chalkboard,
// and a back button to the minigame menu.
#include "ui/HighScoreScreen.h"

class EGHighScores : public HighScoreScreen {
public:
    // Builds the board and hands it back autoreleased; nullptr if the scene base fails.
    static EGHighScores* createScene();
    // The board with the minigame's row.
    EGHighScores();
};
