#include "cafe/GameOver.h"

#include "app/Navigation.h"
#include "cafe/RunState.h"
#include "engine/Services.h"
#include "ui/GameOverCard.h"

GameOver* GameOver::createScene() { return eng::create<GameOver>(); }

bool GameOver::init() {
    if (!eng::Scene::init()) return false;
    setLeave(Leave::ChildrenAndTextures);
    addGameOverCard(this, {.score = cafe::run().score, .level = cafe::run().currentLevel});
    scheduleOnce(
        "goToMainMenu", [this](float dt) { goToMainMenu(dt); }, kGameOverCardSeconds);
    return true;
}

void GameOver::goToMainMenu(float) {
    // The run is over: the difficulty screen must no longer offer to continue it.
    eng::settings().setInt(cafe::keys::kLevel, 0);
    eng::settings().flush();
    nav::toCafeHighScores();
}
