#pragma once
// Three instruction pages shown one at a time, with next and previous arrows
// and a back button to the about screen.
#include <array>

#include "engine/Scene.h"

namespace eng {
class Menu;
class Sprite;
}  // namespace eng

class HowToPlay : public eng::Scene {
public:
    // Builds the screen on page 1 and hands it back autoreleased; nullptr if the scene base fails.
    static HowToPlay* createScene();
    // Starts the menu music and builds the pages and arrows; false only if the scene base fails.
    bool init() override;

    // Turns to the following page; does nothing on page 3.
    void nextPage(eng::Ref* sender);
    // Turns to the page before; does nothing on page 1.
    void previousPage(eng::Ref* sender);

private:
    // Opens the about screen.
    void goBackToAbout(eng::Ref* sender);
    // Shows page PAGE (1 to 3) alone, with the arrows that lead off it.
    void showPage(int page);

    // The page shown, 1 to 3.
    int currentPage = 1;
    // Pages 1 to 3 (index 0 to 2): taking an order, serving the tray, throwing an order away.
    std::array<eng::Sprite*, 3> pages{};
    // Holds the previous arrow; hidden on page 1.
    eng::Menu* previousMenu = nullptr;
    // Holds the next arrow; hidden on page 3.
    eng::Menu* nextMenu = nullptr;
};
