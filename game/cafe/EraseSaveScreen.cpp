#include "cafe/EraseSaveScreen.h"

#include "app/Navigation.h"
#include "cafe/GameEngine.h"
#include "cafe/RunState.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "sound/SoundManager.h"
#include "ui/ChalkboardFrame.h"
#include "ui/ErasePrompt.h"
#include "ui/Layout.h"

namespace {

void click() { SoundManager::sharedSoundManager()->playSfxMenuButton(); }

}  // namespace

EraseSaveScreen* EraseSaveScreen::createScene() { return eng::create<EraseSaveScreen>(); }

bool EraseSaveScreen::init() {
    if (!eng::Scene::init()) return false;
    setLeave(Leave::ChildrenAndTextures);
    showbg();
    chalkboardSchedule(this, [this](float dt) { chalkboard_blank(dt); });
    return true;
}

void EraseSaveScreen::showbg() { chalkboardShowTitle(this); }

void EraseSaveScreen::chalkboard_blank(float) {
    eng::Sprite* board = chalkboardAddBoard(this, 1);
    erasePromptAddContent(
        this, board, [this](eng::Ref* s) { startGame(s); },
        [this](eng::Ref* s) { continuePlay(s); }, [this](eng::Ref* s) { backToMainMenu(s); });
}

void EraseSaveScreen::startGame(eng::Ref*) {
    click();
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

void EraseSaveScreen::continuePlay(eng::Ref*) {
    click();
    // The saved run comes back with its own difficulty, whichever button led here.
    GameEngine::sharedEngine()->continued();
}

void EraseSaveScreen::backToMainMenu(eng::Ref*) {
    click();
    nav::toMainMenu();
}
