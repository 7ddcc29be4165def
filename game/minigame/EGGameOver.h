#pragma once
// Shown when the last life of a minigame run is lost: the game-over sound and
// picture, the score merged into the top five; 3 s later the saved run is
// cleared and the minigame high-score board opens.
#include "engine/Scene.h"
#include "ui/HighScoreBoard.h"

class EGGameOver : public eng::Scene {
public:
    // Builds the screen and hands it back autoreleased; nullptr if the scene base fails.
    static EGGameOver* createScene();
    // Sound, picture, the high-score merge (flushed), "egScoreSave" and the 3 s timer;
    // false only if the scene base fails.
    bool init() override;

private:
    // Runs once, 3 s in: stores "egLevelSave" 0 (flushed), stops the music and opens
    // the minigame high-score board.
    void goToMainMenu(float dt);
    // Logs the run's score and merges it into the table, then saves the table.
    void EG_checkForHighScore();
    // Logs the best score and stores the top five, flushed.
    void EG_saveHighScore();

    // The stored top five and, in the last place, the run's score while merging.
    HighScoreTable highScoreTable{};
};
