#pragma once
// The hub of the game: the title picture, then after 2 s the menu of the cafe
// game, the minigame, more games and about. Menu music plays while it is on stage.
#include "engine/Scene.h"

class MainMenuScreen : public eng::Scene {
public:
    // Builds the screen and hands it back autoreleased; nullptr if the scene base fails.
    static MainMenuScreen* createScene();
    // White layer and title picture, and the menu timer; false only if the scene base fails.
    bool init() override;
    // Starts the menu music, then the main-menu ad placement.
    void onEnter() override;
    // Stops the music.
    void onExit() override;

private:
    // Adds "brewhaven_title.png" stretched over the visible rectangle.
    void animateQuorrinLogo2();
    // One-shot timer, 2 s after entering: the menu background and the four buttons,
    // and the saves' notice board when something is wrong with them.
    void showMenu(float dt);

    // Opens the difficulty screen on the first tap only.
    void startGame(eng::Ref* sender);
    // Clicks, then opens the minigame menu.
    void goToEggMenu(eng::Ref* sender);
    // Opens the more-games screen.
    void goToMoreApps(eng::Ref* sender);
    // Opens the about screen.
    void goToAbout(eng::Ref* sender);

    // Set once the start button has opened the difficulty screen.
    bool startPressed = false;
};
