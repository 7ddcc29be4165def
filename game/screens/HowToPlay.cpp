/*
 * Shows picture pages one at a time, with arrows to step between them. All pages are built in init
 * and stay children of the scene, so turning a page only changes what is visible. The arrow
 * handlers check the bounds and leave the change to showPage, which keeps currentPage, the pages
 * and the arrows in step.
 */
#include "screens/HowToPlay.h"

#include "app/Navigation.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "sound/SoundManager.h"
#include "ui/ChalkboardFrame.h"
#include "ui/Layout.h"

namespace {

// Page width as a fraction of the visible width.
constexpr float kPageWidth = 0.76f;
// Arrow width as a fraction of the visible width.
constexpr float kArrowWidth = 0.06f;
// Pages sit under the arrows and beside the back button, over the cafe.
constexpr int kPageZ = 2;
constexpr const char* kBackdrop = "bh_menu_bg.png";
constexpr int kBackdropZ = 0;

eng::Sprite* page(const char* picture, bool visible) {
    eng::Sprite* sprite = eng::Sprite::create(picture);
    sprite->setPosition(visibleCentre());
    sprite->setVisible(visible);
    return sprite;
}

// Makes a new sprite on each call, because the two states of the menu item each need their own.
eng::Sprite* mirroredArrow() {
    eng::Sprite* arrow = eng::Sprite::create("rt_howto_next.png");
    arrow->setFlipX(true);
    return arrow;
}

}  // namespace

HowToPlay* HowToPlay::createScene() { return eng::create<HowToPlay>(); }

bool HowToPlay::init() {
    if (!eng::Scene::init()) return false;
    setLeave(Leave::ChildrenAndTextures);
    SoundManager::sharedSoundManager()->play(Music::Menu);
    currentPage = 1;

    eng::Sprite* backdrop = eng::Sprite::create(kBackdrop);
    coverScreen(backdrop);
    revealMargins(backdrop);
    addChild(backdrop, kBackdropZ);

    pages = {page("bh_howto_order.png", true), page("bh_howto_serve.png", false),
             page("rt_howto_trash.png", false)};
    // fitWidth also returns the scale it applied, which is reused for the next page.
    float pageFactor = fitWidth(pages[0], kPageWidth);
    // The serve page keeps the order page's scale so both read at the same size.
    pages[1]->setScale(pageFactor);
    fitWidth(pages[2], kPageWidth);
    for (eng::Sprite* p : pages) addChild(p, kPageZ);

    eng::MenuItemImage* next = eng::MenuItemImage::create("rt_howto_next.png", "rt_howto_next.png",
                                                          [this](eng::Ref* s) { nextPage(s); });
    float arrowFactor = fitWidth(next, kArrowWidth);
    nextMenu = eng::Menu::create({next});
    nextMenu->setPosition(410, 180);
    addChild(nextMenu, 3);

    // Takes the next arrow's scale, so both arrows are drawn from the same picture at the same
    // size.
    eng::MenuItemSprite* previous = eng::MenuItemSprite::create(
        mirroredArrow(), mirroredArrow(), [this](eng::Ref* s) { previousPage(s); });
    previous->setAnchor({0.5f, 0.5f});
    previous->setPosition(71, 180);
    previous->setScale(arrowFactor);
    previousMenu = eng::Menu::create({previous});
    // With the menu at the origin, the item's own position of (71, 180) places the arrow.
    previousMenu->setPosition(0, 0);
    // The first page has nothing before it; showPage takes over from the first turn on.
    previousMenu->setVisible(false);
    addChild(previousMenu, 5);

    eng::Menu* back =
        eng::Menu::create({chalkboardBackButton([this](eng::Ref* s) { goBackToAbout(s); })});
    back->setPosition(240, 50);
    addChild(back, 2);
    return true;
}

void HowToPlay::nextPage(eng::Ref*) {
    click();
    if (currentPage < static_cast<int>(pages.size())) showPage(currentPage + 1);
}

void HowToPlay::previousPage(eng::Ref*) {
    click();
    if (currentPage > 1) showPage(currentPage - 1);
}

// Expects a page from 1 to pages.size(), which both callers make sure of. Pages count from 1 but
// the vector from 0: page 2 shows pages[1] with both arrows, page 1 hides the previous arrow and
// page 3 the next one.
void HowToPlay::showPage(int page) {
    currentPage = page;
    for (size_t i = 0; i < pages.size(); ++i) pages[i]->setVisible(static_cast<int>(i) + 1 == page);
    previousMenu->setVisible(page > 1);
    nextMenu->setVisible(page < static_cast<int>(pages.size()));
}

void HowToPlay::goBackToAbout(eng::Ref*) {
    click();
    nav::toAbout();
}
