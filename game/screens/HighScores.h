#pragma once
// The cafe's high-score board: the five best run scores on a chalkboard, and a
// back button to the about screen.
#include "engine/Scene.h"

class HighScores : public eng::Scene {
public:
    // Builds the board and hands it back autoreleased; nullptr if the scene base fails.
    static HighScores* createScene();
    // Runs setupScene. False only if the scene base fails.
    bool init() override;

private:
    // Reads the stored table, logs it and builds the board; scores of 0 or less stay hidden.
    void setupScene();
    // Back button: clicks, then opens the about screen.
    void goBackToAbout(eng::Ref* sender);
};
