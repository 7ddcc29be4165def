#pragma once
// The difficulty choice before a cafe run: new normal run, new hard run,
// continue the saved run, or back to the main menu.
#include "ui/ChalkboardScreen.h"

class DifficultySelect : public ChalkboardScreen {
public:
    // Builds the screen and hands it back autoreleased; nullptr if the scene base fails.
    static DifficultySelect* createScene();
    // The title first, the board at z 0 and nothing let go of on leaving; the back button,
    // last of the buttons, leads to the main menu.
    DifficultySelect();
    // Reads the saved level, clears the run's difficulty and the tap guard, shows the title;
    // false if the scene base fails.
    bool init() override;
    // Enters the stage, then runs the difficulty-screen ad placement.
    void onEnter() override;

    // Normal button: a new normal run, or the erase prompt when a run is saved.
    void startNormalGame(eng::Ref* sender);
    // Hard button: the erase prompt when a run is saved, else a new hard run.
    void startHardGame(eng::Ref* sender);
    // Continue button: resumes the saved run, or says there is none.
    void continueGame(eng::Ref* sender);

private:
    // The three difficulty buttons and the back button, in one menu.
    void fillBoard(eng::Sprite* board) override;

    // The saved level number ("levelSave") as it was when the screen was built; 0 for none.
    int lvl = 0;
    // A button has started something: further taps on this screen start nothing.
    bool isTapped = false;
};
