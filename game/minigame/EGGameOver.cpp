#include "minigame/EGGameOver.h"

#include "app/Navigation.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "minigame/EGRunState.h"
#include "sound/SoundManager.h"
#include "ui/GameOverCard.h"
#include "ui/HighScoreBoard.h"

EGGameOver* EGGameOver::createScene() { return eng::create<EGGameOver>(); }

bool EGGameOver::init() {
    if (!eng::Scene::init()) return false;
    setLeave(Leave::ChildrenAndTextures);
    addGameOverCard(this, {.score = minigame::run().eggPoints, .level = minigame::run().eggLevel});

    highScoreTable = readHighScores(minigame::keys::kHighScores);
    EG_checkForHighScore();
    // As the board will read it: the save merges into what the store holds now.
    minigame::run().boardRow =
        rowOfScore(readHighScores(minigame::keys::kHighScores), minigame::run().eggPoints);
    // Stored by the flush that clears the saved level.
    eng::settings().setInt(minigame::keys::kScore, minigame::run().eggPoints);

    scheduleOnce(
        "goToMainMenu", [this](float dt) { goToMainMenu(dt); }, kGameOverCardSeconds);
    return true;
}

void EGGameOver::EG_checkForHighScore() {
    int32_t score = minigame::run().eggPoints;
    eng::log("scoreyyyyyyyyyy = %d", score);
    mergeHighScore(highScoreTable, score);
    EG_saveHighScore();
}

void EGGameOver::EG_saveHighScore() {
    eng::log("EG_highScore1 = %d", highScoreTable[0]);
    saveHighScores(minigame::keys::kHighScores, highScoreTable);
}

void EGGameOver::goToMainMenu(float) {
    // The run is over: the minigame menu must no longer see a saved run.
    eng::settings().setInt(minigame::keys::kLevel, 0);
    eng::settings().flush();
    SoundManager::sharedSoundManager()->stopMusic();
    nav::toEGHighScores();
}
