#pragma once
// Keeper of a cafe run: run parameters, saves, high scores and the cafe scene changes.
#include "engine/Node.h"

// One order: a code per field, 0 for none (cup 1; drink 2, 3, 4, 6; milk 5;
// cream 7; syrup 8, 9, 10; cake 11, 12, 13).
struct OrderRecord {
    int cup = 0;
    int drink = 0;
    int milk = 0;
    int cream = 0;
    int syrup = 0;
    int cake = 0;
    bool operator==(const OrderRecord&) const = default;
};

// Run parameters shared by the cafe scenes.
extern int newLevel;
extern int currentLevel;
extern int score;
extern int goalScore;
extern int goalIncrease;
extern float timeLeft;
extern float spawnRate;
extern float patience;
extern float movementSpeed;
extern float gameTimer;
extern int multiplier;

// Difficulty-screen state: the saved level number read when it was built, its
// double-tap guard, and the difficulty of the run about to start or continue.
extern int lvl;
extern bool isTapped;
extern bool isHard;

class GameEngine : public eng::Node {
public:
    // Cafe levels won since the process started (drives the full-screen ad schedule).
    static int GAME_LEVEL_UP;
    // Minigame levels won since the process started.
    static int EG_GAME_LEVEL_UP;

    // The one instance, made on first use and never destroyed.
    static GameEngine* sharedEngine();

    // Zeroes the tray order, the busy places and the wanted orders.
    virtual void setupEngine();
    // New normal run at level 1; opens the first level.
    virtual void start();
    // New hard run at level 1; empties the texture cache, opens the first level.
    virtual void startHard();
    // Loads the saved run and opens its level with a full clock.
    virtual void continued();
    // Raises the difficulty, saves the run and the high scores, opens the next level.
    virtual void nextLevel();
    // Replaces the running scene with the level results screen.
    virtual void showResultsScreen();
    // Merges the final score, stores it and opens the game-over screen.
    virtual void gameOver();
    // Merges the run's score into the table, then saves the table.
    virtual void GE_checkForHighScore();
    // Writes the top five of the table and flushes the store.
    virtual void GEsaveHighScore();

    OrderRecord trayOrder;
    int placeBusy[3] = {0, 0, 0};
    OrderRecord wantedOrders[3];
    int highScoreTable[6] = {0, 0, 0, 0, 0, 0};
    bool hardRun = false;
};
