#pragma once
// Keeper of a cafe run: starts, continues and advances it, keeps the order data
// of the level being played, the high-score table, and opens the cafe scenes.
#include <array>

#include "ads/AdPlacements.h"
#include "cafe/OrderRecord.h"
#include "ui/HighScoreBoard.h"

class GameEngine {
public:
    // Cafe levels won since the process started (drives the full-screen ad schedule).
    static constexpr int& GAME_LEVEL_UP = wonLevels.cafe;
    // Minigame levels won since the process started.
    static constexpr int& EG_GAME_LEVEL_UP = wonLevels.minigame;

    // The one instance, made on first use.
    static GameEngine* sharedEngine();

    // Empties the tray order and frees every place.
    void setupEngine();
    // New normal run at level 1; opens the first level.
    void start();
    // New hard run at level 1; empties the texture cache, opens the first level.
    void startHard();
    // Loads the saved run and opens its level with a full clock.
    void continued();
    // Raises the difficulty, saves the run and the high scores, opens the next level.
    void nextLevel();
    // Replaces the running scene with the level results screen.
    void showResultsScreen();
    // Merges the final score, stores it and opens the game-over screen.
    void gameOver();
    // Merges the run's score into the table, then saves the table.
    void GE_checkForHighScore();

    // What the engine keeps of one counter place.
    struct PlaceOrder {
        // A customer is here, from arrival to walk-off.
        bool busy = false;
        // What the customer wants; all zero for a free place.
        OrderRecord wanted;
    };

    // What the tray holds; the level builds it, a serve compares it.
    OrderRecord trayOrder;
    // Counter places 1 to 3 (index 0 to 2).
    std::array<PlaceOrder, 3> placeOrders{};
    // The stored top five as last read, the run's score in the last place while merging.
    HighScoreTable highScoreTable{};

private:
    // Writes the top five of the table and flushes the store.
    void GEsaveHighScore();
};
