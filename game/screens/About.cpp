#include "screens/About.h"

#include "app/Navigation.h"
#include "engine/Menu.h"
#include "sound/SoundManager.h"
#include "ui/ChalkboardFrame.h"
#include "ui/Layout.h"

namespace {

constexpr float kLinkSpacing = 25.0f;

}  // namespace

About* About::createScene() { return eng::create<About>(); }

bool About::init() {
    if (!eng::Scene::init()) return false;
    setLeave(Leave::ChildrenAndTextures);
    SoundManager::sharedSoundManager()->play(Music::Menu);
    showbg();
    chalkboardSchedule(this, [this](float dt) { chalkboard_blank(dt); });
    return true;
}

void About::showbg() { chalkboardShowTitle(this); }

void About::chalkboard_blank(float) {
    chalkboardAddBoard(this, 1);

    eng::Menu* links = eng::Menu::create({
        eng::MenuItemText::create("HighScore", [this](eng::Ref* s) { goToHighScore(s); }),
        eng::MenuItemText::create("HowToPlay", [this](eng::Ref* s) { goToHowToPlay(s); }),
    });
    links->alignItemsVertically(kLinkSpacing);
    links->setPosition(240, 200);
    addChild(links, 2);

    eng::Menu* back =
        eng::Menu::create({chalkboardBackButton([this](eng::Ref* s) { backToMainMenu(s); })});
    back->setPosition(240, 80);
    addChild(back, 2);
}

void About::goToHighScore(eng::Ref*) {
    click();
    nav::toCafeHighScores();
}

void About::goToHowToPlay(eng::Ref*) {
    click();
    nav::toHowToPlay();
}

void About::backToMainMenu(eng::Ref*) {
    click();
    nav::toMainMenu();
}
