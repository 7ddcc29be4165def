/*
 * Hands the scene to the shared high-score board with the cafe's score keys and a back handler
 * leading to About, once the scene base has initialised.
 */
#include "screens/HighScores.h"

#include "app/Navigation.h"
#include "cafe/RunState.h"
#include "sound/SoundManager.h"
#include "ui/HighScoreBoard.h"

HighScores* HighScores::createScene() { return eng::create<HighScores>(); }

bool HighScores::init() {
    if (!eng::Scene::init()) return false;
    setLeave(Leave::Children);
    setupScene();
    return true;
}

void HighScores::setupScene() {
    highScoreBoardAdd(this, "High Scores", cafe::keys::kHighScores,
                      [this](eng::Ref* s) { goBackToAbout(s); });
}

void HighScores::goBackToAbout(eng::Ref*) {
    click();
    nav::toAbout();
}
