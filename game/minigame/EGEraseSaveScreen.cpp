#include "minigame/EGEraseSaveScreen.h"

#include "app/Navigation.h"
#include "engine/Services.h"
#include "minigame/EGRunState.h"

namespace {

// "Yes": clears the saved level (flushed), begins a new run and opens the how-to screen.
void startGame() {
    // Cleared at once, so quitting the app from the how-to screen does not ask again.
    eng::settings().setInt(minigame::keys::kLevel, 0);
    eng::settings().flush();
    minigame::run().newRun();
    nav::toEGHowTo();
}

}  // namespace

EGEraseSaveScreen* EGEraseSaveScreen::createScene() { return eng::create<EGEraseSaveScreen>(); }

EGEraseSaveScreen::EGEraseSaveScreen()
    : ErasePrompt(
          {.startAnew = startGame, .keepSaved = nav::toEGMainMenu, .back = nav::toEGMainMenu}) {}
