#include "cafe/NoSaveScreen.h"

#include "app/Navigation.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "sound/SoundManager.h"
#include "ui/ChalkboardFrame.h"
#include "ui/Layout.h"

namespace {

constexpr float kMessageSize = 22.0f;

}  // namespace

NoSaveScreen* NoSaveScreen::createScene() { return eng::create<NoSaveScreen>(); }

bool NoSaveScreen::init() {
    if (!eng::Scene::init()) return false;
    setLeave(Leave::ChildrenAndTextures);
    SoundManager::sharedSoundManager()->play(Music::Menu);
    showbg();
    chalkboardSchedule(this, [this](float dt) { chalkboard_blank(dt); });
    return true;
}

void NoSaveScreen::showbg() { chalkboardShowTitle(this); }

void NoSaveScreen::chalkboard_blank(float) {
    eng::Sprite* board = chalkboardAddBoard(this, 1);

    eng::Label* message = chalkboardMessage("There is no game saved.", kMessageSize, board);
    message->setPosition(240, 200);
    addChild(message, 10);

    eng::Menu* back =
        eng::Menu::create({chalkboardBackButton([this](eng::Ref* s) { backToMainMenu(s); })});
    back->setPosition(240, 80);
    addChild(back, 2);
}

void NoSaveScreen::backToMainMenu(eng::Ref*) {
    click();
    nav::toMainMenu();
}
