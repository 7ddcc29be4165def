#include "cafe/GameEngine.h"

#include <algorithm>
#include <functional>

#include "app/Navigation.h"
#include "cafe/RunState.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Stage.h"

namespace {

void readStoredHighScores(GameEngine* engine) {
    for (size_t i = 0; i < cafe::keys::kHighScores.size(); ++i)
        engine->highScoreTable[i] = eng::settings().getInt(cafe::keys::kHighScores[i]);
}

}  // namespace

GameEngine* GameEngine::sharedEngine() {
    static GameEngine engine;
    return &engine;
}

void GameEngine::setupEngine() {
    trayOrder = OrderRecord{};
    for (int i = 0; i < 3; ++i) {
        placeBusy[i] = 0;
        wantedOrders[i] = OrderRecord{};
    }
}

void GameEngine::start() {
    setupEngine();
    cafe::run().newRun(false);
    nav::toCafeLevel();
}

void GameEngine::startHard() {
    setupEngine();
    cafe::run().newRun(true);
    eng::Stage::instance().textures().removeAll();
    nav::toCafeLevel();
}

void GameEngine::continued() {
    setupEngine();
    cafe::RunState& run = cafe::run();
    run.load(eng::settings());
    eng::Stage::instance().textures().removeAll();
    eng::log("isHard---------- = %s\n", run.isHard ? "true" : "false");
    nav::toCafeLevel();
}

void GameEngine::nextLevel() {
    cafe::RunState& run = cafe::run();
    run.levelUp();
    // Every run the game starts is at level 2 or more here; a run loaded at level 0 or
    // below is not saved.
    if (run.currentLevel >= 2) {
        run.save(eng::settings());
        readStoredHighScores(this);
        GE_checkForHighScore();
    }
    nav::toCafeLevel();
}

void GameEngine::showResultsScreen() { nav::toCafeResults(); }

void GameEngine::gameOver() {
    readStoredHighScores(this);
    // The lost run ends in the flush that records its score: quitting during the
    // game-over picture must not leave a level to continue.
    eng::settings().setInt(cafe::keys::kLevel, 0);
    eng::settings().setInt(cafe::keys::kScore, cafe::run().score);
    GE_checkForHighScore();
    nav::toCafeGameOver();
}

void GameEngine::GE_checkForHighScore() {
    highScoreTable[5] = cafe::run().score;
    std::sort(highScoreTable, highScoreTable + 6, std::greater<int>());
    // Keep the first of equal neighbours and close the gaps; the entries past the
    // last distinct value keep what they held after sorting.
    int kept = 1;
    for (int i = 1; i < 6; ++i)
        if (highScoreTable[i] != highScoreTable[kept - 1])
            highScoreTable[kept++] = highScoreTable[i];
    GEsaveHighScore();
}

void GameEngine::GEsaveHighScore() {
    for (size_t i = 0; i < cafe::keys::kHighScores.size(); ++i)
        eng::settings().setInt(cafe::keys::kHighScores[i], highScoreTable[i]);
    eng::settings().flush();
}
