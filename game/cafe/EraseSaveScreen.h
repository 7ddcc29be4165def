#pragma once
// Asks before a new run overwrites the saved one: start anew, continue the
// saved run instead, or go back to the main menu.
#include "ui/ErasePrompt.h"

class EraseSaveScreen : public ErasePrompt {
public:
    // Builds the prompt and hands it back autoreleased; nullptr if the scene base fails.
    static EraseSaveScreen* createScene();
    // The prompt with the cafe's answers.
    EraseSaveScreen();
};
