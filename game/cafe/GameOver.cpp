#include "cafe/GameOver.h"

#include "app/Navigation.h"
#include "cafe/RunState.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "sound/SoundManager.h"
#include "ui/Layout.h"

namespace {

// Seconds the picture stays before the high-score board.
constexpr float kBoardDelay = 3.0f;

}  // namespace

GameOver* GameOver::createScene() { return eng::create<GameOver>(); }

bool GameOver::init() {
    if (!eng::Scene::init()) return false;
    SoundManager::sharedSoundManager()->playSfxGame_Over();
    eng::Sprite* picture = eng::Sprite::create("bh_game_over.png");
    fitWidth(picture, 0.7f);
    picture->setPosition(visibleCentre());
    addChild(picture, 72);
    scheduleOnce(
        "goToMainMenu", [this](float dt) { goToMainMenu(dt); }, kBoardDelay);
    return true;
}

void GameOver::onExit() {
    removeAllChildren(true);
    eng::Stage::instance().textures().removeAll();
    eng::Scene::onExit();
}

void GameOver::goToMainMenu(float) {
    // The run is over: the difficulty screen must no longer offer to continue it.
    eng::settings().setInt(cafe::keys::kLevel, 0);
    eng::settings().flush();
    nav::toCafeHighScores();
}
