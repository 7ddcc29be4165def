#include "app/MainMenuScreen.h"

#include <utility>

#include "ads/AdPlacements.h"
#include "app/Navigation.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "sound/SoundManager.h"
#include "ui/Layout.h"
#include "ui/SavesNotice.h"
#include "ui/SoundButton.h"

namespace {

// The title shows alone this long before the buttons come.
constexpr float kMenuDelay = 2.0f;
// The start button's height as a fraction of the visible height.
constexpr float kStartButtonHeight = 0.12f;
constexpr float kButtonSpacing = 16.0f;
// The sound button's centre from the top and left edges, as a fraction of the visible height.
constexpr float kSoundButtonInset = 0.1f;

eng::MenuItemImage* menuButton(const char* picture, eng::MenuCallback callback) {
    return eng::MenuItemImage::create(picture, picture, std::move(callback));
}

}  // namespace

MainMenuScreen* MainMenuScreen::createScene() { return eng::create<MainMenuScreen>(); }

bool MainMenuScreen::init() {
    if (!eng::Scene::init()) return false;
    startPressed = false;
    eng::Rect screen = screenRect();
    eng::ColorLayer* white =
        eng::ColorLayer::create({255, 255, 255, 255}, screen.size.width, screen.size.height);
    white->setPosition(screen.origin);
    addChild(white);
    animateQuorrinLogo2();
    scheduleOnce(
        "showMenu", [this](float dt) { showMenu(dt); }, kMenuDelay);
    return true;
}

void MainMenuScreen::onEnter() {
    eng::Scene::onEnter();
    SoundManager::sharedSoundManager()->play(Music::Menu);
    mainMenuAdPlacement();
}

void MainMenuScreen::onExit() {
    SoundManager::sharedSoundManager()->stopMusic();
    eng::Scene::onExit();
}

void MainMenuScreen::animateQuorrinLogo2() {
    eng::Sprite* title = eng::Sprite::create("brewhaven_title.png");
    coverScreen(title);
    revealMargins(title);
    addChild(title);
}

void MainMenuScreen::showMenu(float) {
    eng::Sprite* background = eng::Sprite::create("bh_menu_bg.png");
    coverScreen(background);
    revealMargins(background);
    addChild(background, 0);

    eng::MenuItemImage* start =
        menuButton("bh_menu_start.png", [this](eng::Ref* s) { startGame(s); });
    eng::MenuItemImage* minigame =
        menuButton("bh_menu_minigame.png", [this](eng::Ref* s) { goToEggMenu(s); });
    eng::MenuItemImage* more =
        menuButton("bh_menu_more.png", [this](eng::Ref* s) { goToMoreApps(s); });
    eng::MenuItemImage* about =
        menuButton("bh_menu_about.png", [this](eng::Ref* s) { goToAbout(s); });
    float factor = fitHeight(start, kStartButtonHeight);
    for (eng::MenuItemImage* item : {minigame, more, about}) item->setScale(factor);

    eng::Menu* menu = eng::Menu::create({start, minigame, more, about});
    menu->alignItemsVertically(kButtonSpacing);
    menu->setPosition(240, 158);
    addChild(menu, 1);
    // In the top left corner, clear of the buttons and of the title.
    float inset = kSoundButtonInset * visH();
    addSoundButton(this, visiblePoint(0, 1) + eng::Vec2{inset, -inset}, 1);
    // Only when something is wrong with the saves, so a working store's menu is built
    // as before.
    showSavesNotice(this);
}

void MainMenuScreen::startGame(eng::Ref*) {
    click();
    if (startPressed) return;
    startPressed = true;
    nav::toDifficultySelect();
}

void MainMenuScreen::goToEggMenu(eng::Ref*) {
    click();
    nav::toEGMainMenu();
}

void MainMenuScreen::goToMoreApps(eng::Ref*) {
    click();
    nav::toMoreGames();
}

void MainMenuScreen::goToAbout(eng::Ref*) {
    click();
    nav::toAbout();
}
