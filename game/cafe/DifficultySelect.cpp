#include "cafe/DifficultySelect.h"

#include "ads/AdPlacements.h"
#include "app/Navigation.h"
#include "cafe/GameEngine.h"
#include "cafe/RunState.h"
#include "engine/Menu.h"
#include "engine/Services.h"
#include "sound/SoundManager.h"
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

// It lets go of nothing as it leaves, so its textures stay cached for the screen it opens.
DifficultySelect::DifficultySelect()
    : ChalkboardScreen({.leave = Leave::Keep,
                        .boardZ = 0,  // added after the title picture, so it covers it still
                        .back = nav::toMainMenu,
                        .backAt = std::nullopt}) {}

bool DifficultySelect::init() {
    lvl = eng::settings().getInt(cafe::keys::kLevel);
    cafe::run().isHard = false;
    isTapped = false;
    return ChalkboardScreen::init();
}

void DifficultySelect::onEnter() {
    ChalkboardScreen::onEnter();
    difficultyScreenAdPlacement();
}

void DifficultySelect::fillBoard(eng::Sprite* /*board*/) {
    eng::MenuItemImage* normal =
        button("bh_menu_normal.png", [this](eng::Ref* s) { startNormalGame(s); });
    eng::MenuItemImage* hard =
        button("bh_menu_suhard.png", [this](eng::Ref* s) { startHardGame(s); });
    eng::MenuItemImage* cont = button("bh_menu_cont.png", [this](eng::Ref* s) { continueGame(s); });
    float scale = fitHeight(normal, kButtonHeight);
    hard->setScale(scale);
    cont->setScale(scale);
    eng::MenuItemImage* back = backButton();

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
