#include "cafe/GameEngine.h"

#include <algorithm>
#include <functional>

#include "app/Navigation.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Stage.h"
#include "ui/Layout.h"

int newLevel = 0;
int currentLevel = 0;
int score = 0;
int goalScore = 0;
int goalIncrease = 0;
float timeLeft = 0;
float spawnRate = 0;
float patience = 0;
float movementSpeed = 0;
float gameTimer = 0;
int multiplier = 0;
int lvl = 0;
bool isTapped = false;
bool isHard = false;

int GameEngine::GAME_LEVEL_UP = 0;
int GameEngine::EG_GAME_LEVEL_UP = 0;

namespace {

// Level parameters of a fresh run.
struct RunStart {
    bool hard;
    int goal, increase;
    float spawn, patience, movement;
};
constexpr RunStart kNormalStart{false, 30, 40, 3.0f, 7.0f, 5.0f};
constexpr RunStart kHardStart{true, 250, 500, 1.4f, 1.9f, 2.0f};

// Length of every level, in seconds.
constexpr float kLevelSeconds = 180.0f;

const char* const kHighScoreKeys[5] = {"highScore1Save", "highScore2Save", "highScore3Save",
                                       "highScore4Save", "highScore5Save"};

// The difficulty steps subtract in double precision and round back to float,
// which is what puts level 8's spawn rate just under 1.6.
float lowered(float value, double by) {
    return static_cast<float>(static_cast<double>(value) - by);
}

void beginRun(GameEngine* engine, const RunStart& s) {
    engine->setupEngine();
    engine->hardRun = s.hard;
    newLevel = 1;
    currentLevel = 1;
    goalScore = s.goal;
    goalIncrease = s.increase;
    timeLeft = kLevelSeconds;
    spawnRate = s.spawn;
    patience = s.patience;
    score = 0;
    movementSpeed = s.movement;
}

void readStoredHighScores(GameEngine* engine) {
    for (int i = 0; i < 5; ++i)
        engine->highScoreTable[i] = eng::settings().getInt(kHighScoreKeys[i]);
}

}  // namespace

GameEngine* GameEngine::sharedEngine() {
    static GameEngine* engine = new GameEngine();  // lives until the process ends
    return engine;
}

void GameEngine::setupEngine() {
    trayOrder = OrderRecord{};
    for (int i = 0; i < 3; ++i) {
        placeBusy[i] = 0;
        wantedOrders[i] = OrderRecord{};
    }
}

void GameEngine::start() {
    beginRun(this, kNormalStart);
    nav::toCafeLevel();
}

void GameEngine::startHard() {
    beginRun(this, kHardStart);
    eng::Stage::instance().textures().removeAll();
    nav::toCafeLevel();
}

void GameEngine::continued() {
    setupEngine();
    timeLeft = kLevelSeconds;
    eng::SettingsStore& store = eng::settings();
    newLevel = store.getInt("lvlTypeSave");
    currentLevel = store.getInt("levelSave");
    score = store.getInt("scoreSave");
    goalScore = store.getInt("goalSave");
    goalIncrease = store.getInt("increaseSave");
    spawnRate = store.getFloat("spawnSave");
    patience = store.getFloat("patienceSave");
    movementSpeed = store.getFloat("movementSave");
    hardRun = store.getBool("difficultySave");
    eng::Stage::instance().textures().removeAll();
    eng::log("isHard---------- = %s\n", hardRun ? "true" : "false");
    nav::toCafeLevel();
}

void GameEngine::nextLevel() {
    newLevel += 1;
    if (patience >= 2.0f) patience = lowered(patience, 0.1);
    if (goalIncrease <= 999) goalIncrease += 20;
    goalScore += goalIncrease;
    if (static_cast<double>(spawnRate) >= 1.6) spawnRate = lowered(spawnRate, 0.2);
    if (static_cast<double>(movementSpeed) >= 2.2) movementSpeed = lowered(movementSpeed, 0.2);
    currentLevel += 1;
    if (currentLevel >= 2) {
        eng::SettingsStore& store = eng::settings();
        store.setInt("levelSave", currentLevel);
        store.setInt("lvlTypeSave", newLevel);
        store.setInt("scoreSave", score);
        store.setInt("goalSave", goalScore);
        store.setInt("increaseSave", goalIncrease);
        store.setFloat("patienceSave", patience);
        store.setFloat("movementSave", movementSpeed);
        store.setFloat("spawnSave", spawnRate);
        store.setBool("difficultySave", hardRun);
        readStoredHighScores(this);
        GE_checkForHighScore();
    }
    nav::toCafeLevel();
}

void GameEngine::showResultsScreen() { nav::toCafeResults(); }

void GameEngine::gameOver() {
    readStoredHighScores(this);
    GE_checkForHighScore();
    eng::settings().setInt("scoreSave", score);
    nav::toCafeGameOver();
}

void GameEngine::GE_checkForHighScore() {
    highScoreTable[5] = score;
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
    for (int i = 0; i < 5; ++i) eng::settings().setInt(kHighScoreKeys[i], highScoreTable[i]);
    eng::settings().flush();
}
