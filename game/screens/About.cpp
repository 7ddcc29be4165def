#include "screens/About.h"

#include "app/Layout.h"
#include "app/MainMenuScreen.h"
#include "cafe/ChalkboardFrame.h"
#include "engine/Menu.h"
#include "engine/Stage.h"
#include "screens/HighScores.h"
#include "screens/HowToPlay.h"
#include "sound/SoundManager.h"

namespace {

constexpr float kLinkSpacing = 25.0f;

}  // namespace

About* About::createScene() { return eng::create<About>(); }

bool About::init() {
    if (!eng::Scene::init()) return false;
    SoundManager::sharedSoundManager()->playMenuBGM();
    showbg();
    chalkboardSchedule(this, [this](float dt) { chalkboard_blank(dt); });
    return true;
}

void About::onExit() {
    removeAllChildren(true);
    eng::Stage::instance().textures().removeAll();
    eng::Scene::onExit();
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
    SoundManager::sharedSoundManager()->playSfxMenuButton();
    replaceScene(HighScores::createScene());
}

void About::goToHowToPlay(eng::Ref*) {
    SoundManager::sharedSoundManager()->playSfxMenuButton();
    replaceScene(HowToPlay::createScene());
}

void About::backToMainMenu(eng::Ref*) {
    SoundManager::sharedSoundManager()->playSfxMenuButton();
    replaceScene(MainMenuScreen::createScene());
}
