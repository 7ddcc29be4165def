/*
 * Sets up the shared high-score screen with the minigame's title, score key and way back, plus a
 * pointer to the run's board row.
 */
#include "minigame/EGHighScores.h"

#include "app/Navigation.h"
#include "minigame/EGRunState.h"

EGHighScores* EGHighScores::createScene() { return eng::create<EGHighScores>(); }

EGHighScores::EGHighScores()
    : HighScoreScreen({.title = "Sprinklefall! High Scores",
                       .keys = minigame::keys::kHighScores,
                       .back = nav::toEGMainMenu,
                       .newRow = &minigame::run().boardRow}) {}
