#include "app/Navigation.h"

#include "app/MainMenuScreen.h"
#include "app/SplashScreen.h"
#include "cafe/DifficultySelect.h"
#include "cafe/EraseSaveScreen.h"
#include "cafe/GameOver.h"
#include "cafe/GameplayScene.h"
#include "cafe/NoSaveScreen.h"
#include "cafe/ResultsScreen.h"
#include "engine/Stage.h"
#include "engine/View.h"
#include "minigame/EGEraseSaveScreen.h"
#include "minigame/EGGameOver.h"
#include "minigame/EGGameplayScene.h"
#include "minigame/EGHighScores.h"
#include "minigame/EGHowTo.h"
#include "minigame/EGMainMenu.h"
#include "minigame/EGResultsScene.h"
#include "moregames/MoreGamesScreen.h"
#include "screens/About.h"
#include "screens/HighScores.h"
#include "screens/HowToPlay.h"
#include "screens/Tos.h"
#include "sound/SoundManager.h"
#include "ui/Layout.h"

namespace nav {
namespace {

// What a change of the page's shape needs to know of the running screen.
struct Relayout {
    // A frame the window took that the running screen does not use yet (zero: none).
    eng::Size pendingFrame{0, 0};
    // How the running screen is built again, when it may be; null for the others.
    void (*buildAgain)() = nullptr;
};
Relayout relayoutState;

// Builds a screen with MAKE, in the window's newest frame, and runs it; AGAIN builds
// the same screen once more, or is null when building it twice would act twice.
template <typename Make>
void show(Make make, void (*again)()) {
    eng::Stage& stage = eng::Stage::instance();
    eng::Size& pending = relayoutState.pendingFrame;
    if (pending.width > 0 && stage.view()) {
        stage.view()->setFrameSize(pending.width, pending.height);
        pending = {0, 0};
    }
    relayoutState.buildAgain = again;
    SoundManager::sharedSoundManager()->keepMusicGoing(false);
    stage.replaceScene(make());
}

}  // namespace

void startWithSplash() {
    relayoutState.buildAgain = nullptr;
    eng::Stage::instance().runWithScene(SplashScreen::createScene());
}
void toMainMenu() { show(MainMenuScreen::createScene, toMainMenu); }
void toTerms() { show(Tos::createScene, toTerms); }

void toDifficultySelect() { show(DifficultySelect::createScene, toDifficultySelect); }
void toEraseSave() { show(EraseSaveScreen::createScene, toEraseSave); }
void toNoSave() { show(NoSaveScreen::createScene, toNoSave); }
void toCafeLevel() { show(GameplayScene::createScene, nullptr); }
void toCafeResults() { show(ResultsScreen::createScene, nullptr); }
void toCafeGameOver() { show(GameOver::createScene, nullptr); }
void toCafeHighScores() { show(HighScores::createScene, toCafeHighScores); }

void toAbout() { show(About::createScene, toAbout); }
void toHowToPlay() { show(HowToPlay::createScene, toHowToPlay); }

void toEGMainMenu() { show(EGMainMenu::createScene, toEGMainMenu); }
void toEGHowTo() { show(EGHowTo::createScene, nullptr); }
void toEGEraseSave() { show(EGEraseSaveScreen::createScene, toEGEraseSave); }
void toEGResults() { show(EGResultsScene::createScene, nullptr); }
void toEGGameOver() { show(EGGameOver::createScene, nullptr); }
void toEGHighScores() { show(EGHighScores::createScene, toEGHighScores); }
void toEGLevel() { show(EGGameplayScene::createScene, nullptr); }

void toMoreGames() { show(MoreGamesScreen::createScene, toMoreGames); }

void relayout(eng::Size frame) {
    if (frame.width <= 0 || frame.height <= 0) return;
    relayoutState.pendingFrame = frame;
    // A level cannot be built again without losing its play, nor a screen that acts as
    // it opens without acting twice: it stays as laid out, whole on the new frame.
    if (!relayoutState.buildAgain) {
        keepLayoutOnNewFrame(eng::Stage::instance().runningScene(), frame);
        return;
    }
    relayoutState.buildAgain();
    // The screen asks for its music as it enters, on the coming frame.
    SoundManager::sharedSoundManager()->keepMusicGoing(true);
}

}  // namespace nav
