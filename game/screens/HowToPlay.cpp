#include "screens/HowToPlay.h"

#include "app/Navigation.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "sound/SoundManager.h"
#include "ui/ChalkboardFrame.h"
#include "ui/Layout.h"

namespace {

// Page width as a fraction of the visible width.
constexpr float kPageWidth = 0.76f;
// Arrow width as a fraction of the visible width.
constexpr float kArrowWidth = 0.06f;
// Pages sit under the arrows and beside the back button.
constexpr int kPageZ = 2;

eng::Sprite* page(const char* picture, bool visible) {
    eng::Sprite* sprite = eng::Sprite::create(picture);
    sprite->setPosition(visibleCentre());
    sprite->setVisible(visible);
    return sprite;
}

eng::Sprite* mirroredArrow() {
    eng::Sprite* arrow = eng::Sprite::create("rt_howto_next.png");
    arrow->setFlipX(true);
    return arrow;
}

}  // namespace

HowToPlay* HowToPlay::createScene() { return eng::create<HowToPlay>(); }

bool HowToPlay::init() {
    if (!eng::Scene::init()) return false;
    SoundManager::sharedSoundManager()->playMenuBGM();
    currentPage = 1;

    orderPage = page("bh_howto_order.png", true);
    float pageFactor = fitWidth(orderPage, kPageWidth);
    addChild(orderPage, kPageZ);
    // The serve page keeps the order page's scale so both read at the same size.
    servePage = page("bh_howto_serve.png", false);
    servePage->setScale(pageFactor);
    addChild(servePage, kPageZ);
    trashPage = page("rt_howto_trash.png", false);
    fitWidth(trashPage, kPageWidth);
    addChild(trashPage, kPageZ);

    eng::MenuItemImage* next = eng::MenuItemImage::create("rt_howto_next.png", "rt_howto_next.png",
                                                          [this](eng::Ref* s) { nextPage(s); });
    float arrowFactor = fitWidth(next, kArrowWidth);
    nextMenu = eng::Menu::create({next});
    nextMenu->setPosition(410, 180);
    addChild(nextMenu, 3);

    eng::MenuItemSprite* previous = eng::MenuItemSprite::create(
        mirroredArrow(), mirroredArrow(), [this](eng::Ref* s) { previousPage(s); });
    previous->setAnchor({0.5f, 0.5f});
    previous->setPosition(71, 180);
    previous->setScale(arrowFactor);
    previousMenu = eng::Menu::create({previous});
    previousMenu->setPosition(0, 0);
    previousMenu->setVisible(false);
    addChild(previousMenu, 5);

    eng::Menu* back =
        eng::Menu::create({chalkboardBackButton([this](eng::Ref* s) { goBackToAbout(s); })});
    back->setPosition(240, 50);
    addChild(back, 2);
    return true;
}

void HowToPlay::onExit() {
    removeAllChildren(true);
    eng::Stage::instance().textures().removeAll();
    eng::Scene::onExit();
}

void HowToPlay::nextPage(eng::Ref*) {
    SoundManager::sharedSoundManager()->playSfxMenuButton();
    if (currentPage == 1) {
        currentPage = 2;
        orderPage->setVisible(false);
        servePage->setVisible(true);
        previousMenu->setVisible(true);
    } else if (currentPage == 2) {
        currentPage = 3;
        nextMenu->setVisible(false);
        servePage->setVisible(false);
        trashPage->setVisible(true);
    }
}

void HowToPlay::previousPage(eng::Ref*) {
    SoundManager::sharedSoundManager()->playSfxMenuButton();
    if (currentPage == 2) {
        currentPage = 1;
        previousMenu->setVisible(false);
        orderPage->setVisible(true);
        servePage->setVisible(false);
    } else if (currentPage == 3) {
        currentPage = 2;
        nextMenu->setVisible(true);
        servePage->setVisible(true);
        trashPage->setVisible(false);
    }
}

void HowToPlay::goBackToAbout(eng::Ref*) {
    SoundManager::sharedSoundManager()->playSfxMenuButton();
    nav::toAbout();
}
