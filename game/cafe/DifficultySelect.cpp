#include "cafe/DifficultySelect.h"

#include "ads/AdPlacements.h"
#include "app/Navigation.h"
#include "cafe/GameEngine.h"
#include "cafe/RunState.h"
#include "engine/Menu.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "sound/SoundManager.h"
#include "ui/ChalkboardFrame.h"
#include "ui/Layout.h"

namespace {

// The three difficulty buttons share one scale: the normal button's height as a
// fraction of the visible height.
constexpr float kButtonHeight = 0.12f;
constexpr float kButtonPadding = 16.0f;
const eng::Vec2 kMenuPosition{240.0f, 158.0f};

// Lowest saved level that counts as a run worth protecting with the erase prompt.
constexpr int kSavedRunLevel = 2;

eng::MenuItemImage* button(const char* picture, eng::MenuCallback callback) {
    return eng::MenuItemImage::create(picture, picture, std::move(callback));
}

}  // namespace

DifficultySelect* DifficultySelect::createScene() { return eng::create<DifficultySelect>(); }

bool DifficultySelect::init() {
    if (!eng::Scene::init()) return false;
    lvl = eng::settings().getInt(cafe::keys::kLevel);
    cafe::run().isHard = false;
    isTapped = false;
    showbg();
    chalkboardSchedule(this, [this](float dt) { chalkboard_blank(dt); });
    return true;
}

void DifficultySelect::onEnter() {
    eng::Scene::onEnter();
    difficultyScreenAdPlacement();
}

void DifficultySelect::showbg() { chalkboardShowTitle(this); }

void DifficultySelect::chalkboard_blank(float) {
    // Added after the title picture, so it covers it even at the same z.
    chalkboardAddBoard(this, 0);

    eng::MenuItemImage* normal =
        button("bh_menu_normal.png", [this](eng::Ref* s) { startNormalGame(s); });
    eng::MenuItemImage* hard =
        button("bh_menu_suhard.png", [this](eng::Ref* s) { startHardGame(s); });
    eng::MenuItemImage* cont = button("bh_menu_cont.png", [this](eng::Ref* s) { continueGame(s); });
    float scale = fitHeight(normal, kButtonHeight);
    hard->setScale(scale);
    cont->setScale(scale);
    eng::MenuItemImage* back = chalkboardBackButton([this](eng::Ref* s) { backButton2(s); });

    eng::Menu* menu = eng::Menu::create({normal, hard, cont, back});
    menu->alignItemsVertically(kButtonPadding);
    menu->setPosition(kMenuPosition);
    addChild(menu, 1);
}

void DifficultySelect::startNormalGame(eng::Ref*) {
    click();
    if (isTapped) return;
    isTapped = true;
    cafe::run().isHard = false;
    if (lvl < kSavedRunLevel)
        GameEngine::sharedEngine()->start();
    else
        nav::toEraseSave();
}

void DifficultySelect::startHardGame(eng::Ref*) {
    click();
    // The prompt can be reopened even after a tap: it only asks, it starts nothing.
    if (lvl >= kSavedRunLevel) {
        cafe::run().isHard = true;
        nav::toEraseSave();
        return;
    }
    if (isTapped) return;
    isTapped = true;
    cafe::run().isHard = true;
    GameEngine::sharedEngine()->startHard();
}

void DifficultySelect::continueGame(eng::Ref*) {
    click();
    if (isTapped) return;
    if (lvl <= 0) {
        nav::toNoSave();
        return;
    }
    isTapped = true;
    GameEngine::sharedEngine()->continued();
}

void DifficultySelect::backButton2(eng::Ref*) {
    click();
    nav::toMainMenu();
}
