/*
 * Puts the instructions picture on the chalkboard with a start button drawn over it, whose tap
 * clicks and opens a level.
 */
#include "minigame/EGHowTo.h"

#include "app/Navigation.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "sound/SoundManager.h"
#include "ui/Layout.h"

namespace {

constexpr float kPictureWidth = 0.78f;
constexpr float kStartButtonHeight = 0.11f;

}  // namespace

EGHowTo* EGHowTo::createScene() { return eng::create<EGHowTo>(); }

EGHowTo::EGHowTo() : ChalkboardScreen({.boardAtOnce = true}) {}

void EGHowTo::fillBoard(eng::Sprite* /*board*/) {
    eng::Sprite* picture = eng::Sprite::create("coffeecatch_howto.png");
    fitWidth(picture, kPictureWidth);
    picture->setPosition(visibleCentre());
    addChild(picture, 1);

    eng::MenuItemImage* start = eng::MenuItemImage::create("bh_menu_start.png", "bh_menu_start.png",
                                                           [this](eng::Ref* s) { gameStart(s); });
    fitHeight(start, kStartButtonHeight);
    eng::Menu* menu = eng::Menu::create({start});
    menu->setPosition(340, 65);
    addChild(menu, 2);
}

// Leaves the run untouched: on the way from the minigame menu, EGMainMenu::startGame has already
// called newRun, so the level opens on that fresh state.
void EGHowTo::gameStart(eng::Ref*) {
    click();
    nav::toEGLevel();
}
