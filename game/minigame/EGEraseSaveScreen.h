#pragma once
// Asks before a new minigame run overwrites the saved one: start anew, or keep
// the saved run and go back to the minigame menu.
#include "ui/ErasePrompt.h"

class EGEraseSaveScreen : public ErasePrompt {
public:
    // Builds the prompt and hands it back autoreleased; nullptr if the scene base fails.
    static EGEraseSaveScreen* createScene();
    // The prompt with the minigame's answers; keeping the saved run and the back button
    // both lead to the minigame menu.
    EGEraseSaveScreen();
};
