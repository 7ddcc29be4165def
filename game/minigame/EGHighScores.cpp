#include "minigame/EGHighScores.h"

#include "app/Navigation.h"
#include "minigame/EGRunState.h"
#include "sound/SoundManager.h"
#include "ui/HighScoreBoard.h"

EGHighScores* EGHighScores::createScene() { return eng::create<EGHighScores>(); }

bool EGHighScores::init() {
    if (!eng::Scene::init()) return false;
    setLeave(Leave::Children);
    setupScene();
    return true;
}

void EGHighScores::setupScene() {
    highScoreBoardAdd(this, "Sprinklefall! High Scores", minigame::keys::kHighScores,
                      [this](eng::Ref* s) { goBackToAbout(s); });
}

// Named after the cafe board's button; this one always leads to the minigame menu.
void EGHighScores::goBackToAbout(eng::Ref*) {
    click();
    nav::toEGMainMenu();
}
