#include "cafe/GameEngine.h"

#include "app/Navigation.h"
#include "cafe/RunState.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Stage.h"
#include "ui/HighScoreBoard.h"

GameEngine* GameEngine::sharedEngine() {
    static GameEngine engine;
    return &engine;
}

void GameEngine::start() {
    cafe::run().newRun(false);
    nav::toCafeLevel();
}

void GameEngine::startHard() {
    cafe::run().newRun(true);
    eng::Stage::instance().textures().removeAll();
    nav::toCafeLevel();
}

void GameEngine::continued() {
    cafe::RunState& run = cafe::run();
    run.load(eng::settings());
    eng::Stage::instance().textures().removeAll();
    eng::log("isHard---------- = %s\n", run.isHard ? "true" : "false");
    nav::toCafeLevel();
}

void GameEngine::nextLevel() {
    cafe::run().levelUp();
    nav::toCafeLevel();
}

void GameEngine::showResultsScreen() {
    // The win is kept before the player sees it: a game closed on the results screen
    // continues at the next level. What is stored is the run as nextLevel will make it,
    // and the score the table merges is the same on both.
    cafe::RunState next = cafe::run();
    next.levelUp();
    // Every run the game starts is at level 2 or more here; a run loaded at level 0 or
    // below is not saved.
    if (next.currentLevel >= 2) {
        next.save(eng::settings());
        GE_checkForHighScore();
    }
    nav::toCafeResults();
}

void GameEngine::gameOver() {
    // The lost run ends in the flush that records its score: quitting during the
    // game-over picture must not leave a level to continue.
    eng::settings().setInt(cafe::keys::kLevel, 0);
    eng::settings().setInt(cafe::keys::kScore, cafe::run().score);
    GE_checkForHighScore();
    cafe::run().boardRow = rowOfScore(readHighScores(cafe::keys::kHighScores), cafe::run().score);
    nav::toCafeGameOver();
}

void GameEngine::GE_checkForHighScore() {
    HighScoreTable table = readHighScores(cafe::keys::kHighScores);
    mergeHighScore(table, cafe::run().score);
    saveHighScores(cafe::keys::kHighScores, table);
}
