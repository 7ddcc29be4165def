#include "cafe/EraseSaveScreen.h"

#include "app/Navigation.h"
#include "cafe/GameEngine.h"
#include "cafe/RunState.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "sound/SoundManager.h"
#include "ui/ChalkboardFrame.h"
#include "ui/Layout.h"

namespace {

constexpr float kQuestionSize = 14.0f;
constexpr float kAnswerSize = 21.0f;
constexpr float kAnswerPadding = 13.0f;

void click() { SoundManager::sharedSoundManager()->playSfxMenuButton(); }

}  // namespace

EraseSaveScreen* EraseSaveScreen::createScene() { return eng::create<EraseSaveScreen>(); }

bool EraseSaveScreen::init() {
    if (!eng::Scene::init()) return false;
    showbg();
    chalkboardSchedule(this, [this](float dt) { chalkboard_blank(dt); });
    return true;
}

void EraseSaveScreen::onExit() {
    removeAllChildren(true);
    eng::Stage::instance().textures().removeAll();
    eng::Scene::onExit();
}

void EraseSaveScreen::showbg() { chalkboardShowTitle(this); }

void EraseSaveScreen::chalkboard_blank(float) {
    eng::Sprite* board = chalkboardAddBoard(this, 1);

    eng::Label* question = chalkboardMessage(
        "Starting a new game will delete your save. Do you wish to start a new game?",
        kQuestionSize, board);
    question->setPosition(240, 242);
    addChild(question, 10);

    const std::string& font = eng::Label::defaultFont();
    eng::MenuItemText* yes =
        eng::MenuItemText::create("Yes", font, kAnswerSize, [this](eng::Ref* s) { startGame(s); });
    eng::MenuItemText* no = eng::MenuItemText::create("No continue saved game", font, kAnswerSize,
                                                      [this](eng::Ref* s) { continuePlay(s); });
    eng::Menu* answers = eng::Menu::create({yes, no});
    answers->alignItemsVertically(kAnswerPadding);
    answers->setPosition(240, 164);
    addChild(answers, 2);

    eng::Menu* back =
        eng::Menu::create({chalkboardBackButton([this](eng::Ref* s) { backToMainMenu(s); })});
    back->setPosition(240, 80);
    addChild(back, 2);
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
