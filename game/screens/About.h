#pragma once
// The cafe game's information hub on the chalkboard: high scores, how to play
// and the way back to the main menu.
#include "ui/ChalkboardScreen.h"

class About : public ChalkboardScreen {
public:
    // Builds the screen and hands it back autoreleased; nullptr if the scene base fails.
    static About* createScene();
    // Menu music and the title first; the back button leads to the main menu.
    About();

private:
    // The links to the high scores and to how to play.
    void fillBoard(eng::Sprite* board) override;

    // Opens the high-score board.
    void goToHighScore(eng::Ref* sender);
    // Opens the how-to-play screen.
    void goToHowToPlay(eng::Ref* sender);
};
