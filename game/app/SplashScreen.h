#pragma once
// The first scene: the splash picture fades out on white, then the first-run
// gate sends the player to the terms screen (first launch) or the main menu.
#include "engine/Scene.h"

class SplashScreen : public eng::Scene {
public:
    // Builds the screen and hands it back autoreleased; nullptr if the scene base fails.
    static SplashScreen* createScene();
    // Adds the white layer over the visible rectangle; false only if the scene base fails.
    bool init() override;
    // Starts the splash animation once the scene is on stage.
    void onEnter() override;

private:
    // Adds "SplashScreenImage.png" centred at its natural size and runs its 4.75 s fade,
    // a 0.7 s wait, then showMainMenu.
    void animateQuorrinLogo();
    // The first-run gate: "app_installed" exactly 1 opens the main menu; anything else
    // stores 1 (unflushed) and opens the terms screen.
    void showMainMenu();
};
