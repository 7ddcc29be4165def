#pragma once
// The cafe's high-score board: the five best run scores on a chalkboard, and a
// back button to the about screen.
#include "ui/HighScoreScreen.h"

class HighScores : public HighScoreScreen {
public:
    // Builds the board and hands it back autoreleased; nullptr if the scene base fails.
    static HighScores* createScene();
    // The board with the cafe's row.
    HighScores();
};
