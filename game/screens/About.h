#pragma once
// The cafe game's information hub on the chalkboard: high scores, how to play
// and the way back to the main menu.
#include "engine/Scene.h"

class About : public eng::Scene {
public:
    // Builds the screen and hands it back autoreleased; nullptr if the scene base fails.
    static About* createScene();
    // Starts the menu music and the chalkboard frame; false only if the scene base fails.
    bool init() override;

private:
    // Adds the title picture.
    void showbg();
    // One-shot, 0.3 s after entering: the chalkboard and the buttons.
    void chalkboard_blank(float dt);

    // Opens the high-score board.
    void goToHighScore(eng::Ref* sender);
    // Opens the how-to-play screen.
    void goToHowToPlay(eng::Ref* sender);
    // Opens the main menu.
    void backToMainMenu(eng::Ref* sender);
};
