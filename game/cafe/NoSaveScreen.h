#pragma once
// Tells the player there is no saved run to continue.
#include "ui/ChalkboardScreen.h"

class NoSaveScreen : public ChalkboardScreen {
public:
    // Builds the screen and hands it back autoreleased; nullptr if the scene base fails.
    static NoSaveScreen* createScene();
    // Menu music and the title first; the back button leads to the main menu.
    NoSaveScreen();

private:
    // The message that no game is saved.
    void fillBoard(eng::Sprite* board) override;
};
