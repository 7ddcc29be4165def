#pragma once
// Tells the player there is no saved run to continue.
#include "engine/Scene.h"

class NoSaveScreen : public eng::Scene {
public:
    // Builds the screen and hands it back autoreleased; nullptr if the scene base fails.
    static NoSaveScreen* createScene();
    // Menu music, title picture, chalkboard timer; false only if the scene base fails.
    bool init() override;

private:
    // Adds the title picture stretched over the visible rectangle.
    void showbg();
    // Runs once, 0.3 s in: adds the chalkboard, the message and the back button.
    void chalkboard_blank(float dt);

    // Back button: the main menu.
    void backToMainMenu(eng::Ref* sender);
};
