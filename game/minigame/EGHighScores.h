#pragma once
// The minigame's high-score board: its five best run scores on a chalkboard,
// and a back button to the minigame menu.
#include "engine/Scene.h"

class EGHighScores : public eng::Scene {
public:
    // Builds the board and hands it back autoreleased; nullptr if the scene base fails.
    static EGHighScores* createScene();
    // Runs setupScene. False only if the scene base fails.
    bool init() override;

private:
    // Reads the stored table, logs it and builds the board; scores of 0 or less stay hidden.
    void setupScene();
    // Back button: clicks, then opens the minigame menu.
    void goBackToAbout(eng::Ref* sender);
};
