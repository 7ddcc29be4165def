#pragma once
// Asks before a new minigame run overwrites the saved one: start anew, or keep
// the saved run and go back to the minigame menu.
#include "engine/Scene.h"

class EGEraseSaveScreen : public eng::Scene {
public:
    // Builds the prompt and hands it back autoreleased; nullptr if the scene base fails.
    static EGEraseSaveScreen* createScene();
    // Shows the title picture and schedules the chalkboard. False only if the scene base fails.
    bool init() override;

private:
    // Adds the title picture stretched over the visible rectangle.
    void showbg();
    // Runs once, 0.3 s in: adds the chalkboard, the question and the buttons.
    void chalkboard_blank(float dt);

    // "Yes": clears the saved level (flushed), begins a new run and opens the how-to screen.
    void startGame(eng::Ref* sender);
    // "No continue saved game": back to the minigame menu; the saved run stays.
    void continuePlay(eng::Ref* sender);
    // Back button: the minigame menu.
    void backToMainMenu(eng::Ref* sender);
};
