/*
 * Runs the opening sequence that the chalkboard screens share. init applies the look, then builds
 * the board directly or schedules it behind the title picture; chalkboard_blank calls the derived
 * screen's fillBoard before it adds the back button.
 */
#include "ui/ChalkboardScreen.h"

#include <utility>

#include "engine/Sprite.h"
#include "sound/SoundManager.h"
#include "ui/ChalkboardFrame.h"
#include "ui/Layout.h"

ChalkboardScreen::ChalkboardScreen(ChalkboardLook look) : look(std::move(look)) {}

bool ChalkboardScreen::init() {
    if (!eng::Scene::init()) return false;
    setLeave(look.leave);
    if (look.menuMusic) SoundManager::sharedSoundManager()->play(Music::Menu);
    if (look.boardAtOnce) {
        // On this path fillBoard runs inside init, so a derived screen must have its content's
        // data ready by then.
        chalkboard_blank(0);
        return true;
    }
    showbg();
    scheduleOnce(
        "chalkboard_blank", [this](float dt) { chalkboard_blank(dt); }, kChalkboardDelay);
    return true;
}

eng::MenuItemImage* ChalkboardScreen::backButton() {
    return chalkboardBackButton([this](eng::Ref*) {
        click();
        // Called unchecked: a screen that places this button itself must set back, since an empty
        // std::function throws.
        look.back();
    });
}

void ChalkboardScreen::showbg() {
    eng::Sprite* title = eng::Sprite::create("brewhaven_title.png");
    coverScreen(title);
    revealMargins(title);
    addChild(title, 0);
}

void ChalkboardScreen::chalkboard_blank(float) {
    eng::Sprite* board = eng::Sprite::create("rt_chalkboard_blank.png");
    coverScreen(board);
    addChild(board, look.boardZ);
    // The board's content is sized by the board itself, its margins left out.
    fillBoard(board);
    revealMargins(board);
    if (!look.back || !look.backAt) return;
    eng::Menu* backMenu = eng::Menu::create({backButton()});
    backMenu->setPosition(*look.backAt);
    addChild(backMenu, look.backZ);
}
