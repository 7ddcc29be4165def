/*
 * Builds the minigame's menu on a chalkboard and decides where a new game leads. The saved level
 * is read from the settings once, in init, and startGame later tests that copy: a saved run goes
 * to the erase question, otherwise the run is reset and the how-to screen opens.
 */
#include "minigame/EGMainMenu.h"

#include <utility>

#include "app/Navigation.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Services.h"
#include "minigame/EGRunState.h"
#include "sound/SoundManager.h"
#include "ui/ChalkboardFrame.h"

namespace {

constexpr float kTitleSize = 23.0f;
constexpr float kChoiceSize = 21.0f;
constexpr float kChoiceSpacing = 16.0f;
// The first level a saved run can hold: a run counts as saved once it won level 1.
constexpr int32_t kFirstSavedLevel = 2;

}  // namespace

EGMainMenu* EGMainMenu::createScene() { return eng::create<EGMainMenu>(); }

EGMainMenu::EGMainMenu()
    : ChalkboardScreen(
          {.boardAtOnce = true, .back = nav::toMainMenu, .backAt = eng::Vec2{240, 70}}) {}

bool EGMainMenu::init() {
    startTapped = false;
    savedEggLevel = eng::settings().getInt(minigame::keys::kLevel);
    return ChalkboardScreen::init();
}

void EGMainMenu::fillBoard(eng::Sprite* board) {
    eng::Label* title = chalkboardMessage("Sprinklefall!", kTitleSize, board);
    title->setPosition(240, 250);
    addChild(title, 2);

    auto choice = [](const char* text, eng::MenuCallback callback) {
        return eng::MenuItemText::create(text, kChalkboardFont, kChoiceSize, std::move(callback));
    };
    eng::Menu* choices = eng::Menu::create({
        choice("Start Game", [this](eng::Ref* s) { startGame(s); }),
        choice("Continue", [this](eng::Ref* s) { goToMiniHighScores(s); }),
        choice("High Scores", [this](eng::Ref* s) { goToMiniHighScores(s); }),
    });
    choices->alignItemsVertically(kChoiceSpacing);
    choices->setPosition(240, 158);
    addChild(choices, 3);
}

void EGMainMenu::startGame(eng::Ref*) {
    click();
    // A saved run is asked about on every tap; only the new-run path is guarded.
    if (savedEggLevel >= kFirstSavedLevel) {
        // Returns before startTapped is set, so this path stays open to further taps. A saved
        // level of 2 ends here, while 1 goes on to a new run.
        nav::toEGEraseSave();
        return;
    }
    // Without this, a second tap while the menu is still up would reset the run and navigate
    // again; init clears the flag.
    if (startTapped) return;
    startTapped = true;
    // Reset before navigating, since the how-to screen's start button opens the level without
    // resetting anything.
    minigame::run().newRun();
    nav::toEGHowTo();
}

void EGMainMenu::goToMiniHighScores(eng::Ref*) {
    click();
    nav::toEGHighScores();
}
