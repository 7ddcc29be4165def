#include "cafe/EraseSaveScreen.h"

#include "app/Navigation.h"
#include "cafe/GameEngine.h"
#include "cafe/RunState.h"
#include "engine/Services.h"

namespace {

// "Yes": stores a fresh level-1 run of the chosen difficulty, flushes, starts it.
void startGame() {
    bool hard = cafe::run().isHard;
    // The save of a run that has not won its first level yet: level 0, so the old
    // run can no longer be continued.
    cafe::RunState fresh;
    fresh.newRun(hard);
    fresh.currentLevel = 0;
    fresh.save(eng::settings());
    eng::settings().flush();
    if (hard)
        GameEngine::sharedEngine()->startHard();
    else
        GameEngine::sharedEngine()->start();
}

// "No continue saved game": the saved run comes back with its own difficulty,
// whichever button led here.
void continuePlay() { GameEngine::sharedEngine()->continued(); }

}  // namespace

EraseSaveScreen* EraseSaveScreen::createScene() { return eng::create<EraseSaveScreen>(); }

EraseSaveScreen::EraseSaveScreen()
    : ErasePrompt({.startAnew = startGame, .keepSaved = continuePlay, .back = nav::toMainMenu}) {}
