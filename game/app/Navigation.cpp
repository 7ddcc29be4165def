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

namespace nav {
namespace {

void replaceWith(eng::Scene* scene) { eng::Stage::instance().replaceScene(scene); }

}  // namespace

void startWithSplash() { eng::Stage::instance().runWithScene(SplashScreen::createScene()); }
void toMainMenu() { replaceWith(MainMenuScreen::createScene()); }
void toTerms() { replaceWith(Tos::createScene()); }

void toDifficultySelect() { replaceWith(DifficultySelect::createScene()); }
void toEraseSave() { replaceWith(EraseSaveScreen::createScene()); }
void toNoSave() { replaceWith(NoSaveScreen::createScene()); }
void toCafeLevel() { replaceWith(GameplayScene::createScene()); }
void toCafeResults() { replaceWith(ResultsScreen::createScene()); }
void toCafeGameOver() { replaceWith(GameOver::createScene()); }
void toCafeHighScores() { replaceWith(HighScores::createScene()); }

void toAbout() { replaceWith(About::createScene()); }
void toHowToPlay() { replaceWith(HowToPlay::createScene()); }

void toEGMainMenu() { replaceWith(EGMainMenu::createScene()); }
void toEGHowTo() { replaceWith(EGHowTo::createScene()); }
void toEGEraseSave() { replaceWith(EGEraseSaveScreen::createScene()); }
void toEGResults() { replaceWith(EGResultsScene::createScene()); }
void toEGGameOver() { replaceWith(EGGameOver::createScene()); }
void toEGHighScores() { replaceWith(EGHighScores::createScene()); }
void toEGLevel() { replaceWith(EGGameplayScene::createScene()); }

void toMoreGames() { replaceWith(MoreGamesScreen::createScene()); }

}  // namespace nav
