#pragma once
// The flow of a cafe run: starts, continues and advances it, ends it in the
// high-score table, and opens the cafe scenes. The level in play keeps its own
// state (cafe::LevelState); the run's is cafe::run().
#include "ads/AdPlacements.h"

class GameEngine {
public:
    // Cafe levels won since the process started (drives the full-screen ad schedule).
    static constexpr int& GAME_LEVEL_UP = wonLevels.cafe;
    // Minigame levels won since the process started.
    static constexpr int& EG_GAME_LEVEL_UP = wonLevels.minigame;

    // The one instance, made on first use.
    static GameEngine* sharedEngine();

    // New normal run at level 1; opens the first level.
    void start();
    // New hard run at level 1; empties the texture cache, opens the first level.
    void startHard();
    // Loads the saved run and opens its level with a full clock.
    void continued();
    // Raises the difficulty and opens the next level, which the results screen stored
    // as it opened.
    void nextLevel();
    // Stores the next level's run and the high scores (flushed), then replaces the running
    // scene with the level results screen, which still shows the level just won.
    void showResultsScreen();
    // Merges the final score, stores it and opens the game-over screen.
    void gameOver();
    // Reads the stored top five, merges the run's score into it and saves it, flushed.
    void GE_checkForHighScore();
};
