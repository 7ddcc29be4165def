#include "minigame/EGEraseSaveScreen.h"

#include "app/Navigation.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "minigame/EGRunState.h"
#include "sound/SoundManager.h"
#include "ui/ChalkboardFrame.h"
#include "ui/ErasePrompt.h"

namespace {

void click() { SoundManager::sharedSoundManager()->playSfxMenuButton(); }

}  // namespace

EGEraseSaveScreen* EGEraseSaveScreen::createScene() { return eng::create<EGEraseSaveScreen>(); }

bool EGEraseSaveScreen::init() {
    if (!eng::Scene::init()) return false;
    setLeave(Leave::ChildrenAndTextures);
    showbg();
    chalkboardSchedule(this, [this](float dt) { chalkboard_blank(dt); });
    return true;
}

void EGEraseSaveScreen::showbg() { chalkboardShowTitle(this); }

void EGEraseSaveScreen::chalkboard_blank(float) {
    eng::Sprite* board = chalkboardAddBoard(this, 1);
    erasePromptAddContent(
        this, board, [this](eng::Ref* s) { startGame(s); },
        [this](eng::Ref* s) { continuePlay(s); }, [this](eng::Ref* s) { backToMainMenu(s); });
}

void EGEraseSaveScreen::startGame(eng::Ref*) {
    click();
    // Cleared at once, so quitting the app from the how-to screen does not ask again.
    eng::settings().setInt(minigame::keys::kLevel, 0);
    eng::settings().flush();
    minigame::run().newRun();
    nav::toEGHowTo();
}

void EGEraseSaveScreen::continuePlay(eng::Ref*) {
    click();
    nav::toEGMainMenu();
}

void EGEraseSaveScreen::backToMainMenu(eng::Ref*) {
    click();
    nav::toEGMainMenu();
}
