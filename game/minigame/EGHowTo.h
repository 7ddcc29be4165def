#pragma once
// How to play the catch minigame, shown before level 1 of every new run; its
// start button opens the level.
#include "ui/ChalkboardScreen.h"

class EGHowTo : public ChalkboardScreen {
public:
    // Builds the screen and hands it back autoreleased; nullptr if the scene base fails.
    static EGHowTo* createScene();
    // The board at once, with no title first and no back button.
    EGHowTo();

private:
    // The instructions picture and the start button.
    void fillBoard(eng::Sprite* board) override;

    // Start button: a minigame level of the run as it stands.
    void gameStart(eng::Ref* sender);
};
