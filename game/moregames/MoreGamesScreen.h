#pragma once
// The cross-promotion screen: on the chalkboard, the heading "More Games" and
// a paged slider of the studio's other games; a tap on one opens its store
// page in the browser and the screen stays.
#include "ui/ChalkboardScreen.h"

class MoreGamesScreen : public ChalkboardScreen {
public:
    // Builds the screen and hands it back autoreleased; nullptr if the scene base fails.
    static MoreGamesScreen* createScene();
    // The title first; the back button, in front of the slider, leads to the main menu.
    MoreGamesScreen();
    // Loads the icon sheet and starts the chalkboard frame; false only if the scene base fails.
    bool init() override;

private:
    // The heading and the slider.
    void fillBoard(eng::Sprite* board) override;
    // Loads the catalogue and hands every entry to the slider.
    void initializeMenu();
    // Builds entry INDEX (ICON frame over TITLE) and appends it to the slider.
    void createMenu(const char* icon, const char* title, int index);
    // Opens the store link of the tapped entry (its tag is its catalogue index).
    void openUrl(eng::Ref* sender);
};
