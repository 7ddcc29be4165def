/*
 * Sets up the shared score board with the cafe's keys and a pointer to its run's own boardRow.
 */
#include "screens/HighScores.h"

#include "app/Navigation.h"
#include "cafe/RunState.h"

HighScores* HighScores::createScene() { return eng::create<HighScores>(); }

HighScores::HighScores()
    : HighScoreScreen({.title = "High Scores",
                       .keys = cafe::keys::kHighScores,
                       .back = nav::toAbout,
                       .newRow = &cafe::run().boardRow}) {}
