#pragma once
// Asks before a new run overwrites the saved one: start anew, continue the
// saved run instead, or go back to the main menu.
#include "engine/Scene.h"

class EraseSaveScreen : public eng::Scene {
public:
    // Builds the prompt and hands it back autoreleased; nullptr if the scene base fails.
    static EraseSaveScreen* createScene();
    // Shows the title picture and schedules the chalkboard. False only if the scene base fails.
    bool init() override;

private:
    // Adds the title picture stretched over the visible rectangle.
    void showbg();
    // Runs once, 0.3 s in: adds the chalkboard, the question and the buttons.
    void chalkboard_blank(float dt);

    // "Yes": stores a fresh level-1 run of the chosen difficulty, flushes, starts it.
    void startGame(eng::Ref* sender);
    // "No continue saved game": resumes the saved run with its stored difficulty.
    void continuePlay(eng::Ref* sender);
    // Back button: the main menu.
    void backToMainMenu(eng::Ref* sender);
};
