#pragma once
// The menu-like screens on the chalkboard: how they open (the title picture at
// once and the stretched chalkboard a moment later, or the board at once), the
// menu music some of them start, what they let go of as they leave, and the back
// button and where it leads. Each screen derives from it with its own look and
// writes its own content on the board.
#include <functional>
#include <optional>

#include "engine/Geometry.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

namespace eng {
class Sprite;
}

// How one chalkboard screen opens, and its back button.
struct ChalkboardLook {
    eng::Scene::Leave leave = eng::Scene::Leave::ChildrenAndTextures;  // let go of on leaving
    bool menuMusic = false;    // starts the menu music as the screen is built
    bool boardAtOnce = false;  // the board as the screen is built, with no title picture first
    int boardZ = 1;            // the board's z; the content goes on top
    std::function<void()> back = nullptr;  // where back leads, after its click; empty: none
    // Where the back button's own menu stands, design points; none: the screen puts
    // backButton() in a menu of its own.
    std::optional<eng::Vec2> backAt = eng::Vec2{240, 80};
    int backZ = 2;  // the back button's menu's z
};

class ChalkboardScreen : public eng::Scene {
public:
    // Leave policy, menu music, then the title picture with the board scheduled, or the
    // board at once. False only if the scene base fails.
    bool init() override;

protected:
    // A screen that opens as LOOK says.
    explicit ChalkboardScreen(ChalkboardLook look);

    // The back button, leading where the look says after its click.
    eng::MenuItemImage* backButton();

private:
    // Adds the title picture stretched over the visible rectangle at z 0.
    void showbg();
    // Adds the chalkboard stretched over the visible rectangle, the screen's content on
    // it, then the back button's menu; once, 0.3 s in, unless the board comes at once.
    void chalkboard_blank(float dt);
    // Adds the screen's own content on BOARD (already on the screen).
    virtual void fillBoard(eng::Sprite* board) = 0;

    ChalkboardLook look;
};
