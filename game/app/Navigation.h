#pragma once
// Every scene change of the game. Each function builds its destination screen
// and replaces the running scene with it at once, without a transition; the new
// scene is built before the old one leaves, which the music relies on. Screens
// call these instead of including one another.

#include "engine/Geometry.h"

namespace nav {

// --- shell ---
// The splash screen as the first scene of the process (the stage runs none yet).
void startWithSplash();
// The main menu: the title, then its buttons.
void toMainMenu();
// The first-run terms screen.
void toTerms();

// --- cafe ---
// The difficulty choice before a cafe run.
void toDifficultySelect();
// The prompt before a new run overwrites the saved one.
void toEraseSave();
// The message that no run is saved.
void toNoSave();
// A cafe level from the run state as it stands.
void toCafeLevel();
// The level-up screen after a won cafe level.
void toCafeResults();
// The game-over screen after a lost cafe level.
void toCafeGameOver();
// The cafe's high-score board.
void toCafeHighScores();

// --- information screens ---
// The about screen: high scores, how to play, back.
void toAbout();
// The three how-to-play pages.
void toHowToPlay();

// --- minigame ---
// The minigame's own menu.
void toEGMainMenu();
// How to play the minigame, before a new run's first level.
void toEGHowTo();
// The prompt before a new minigame run overwrites the saved one.
void toEGEraseSave();
// A minigame level from the run state as it stands.
void toEGLevel();
// The level-complete screen after a won minigame level.
void toEGResults();
// The game-over screen after a minigame run's last life.
void toEGGameOver();
// The minigame's high-score board.
void toEGHighScores();

// --- more games ---
// The more-games screen with the studio's other games.
void toMoreGames();

// --- the window's shape ---
// The window took a new shape, FRAME in frame pixels: a screen that is only shown
// (menus, boards, prompts) is built again at once in the new frame, its music going
// on; a level, and a screen that acts as it opens (the splash, results, game over),
// keeps its layout, shown whole on the new frame with its backdrops covering it
// (keepLayoutOnNewFrame), and the next screen is built in the new frame.
void relayout(eng::Size frame);

}  // namespace nav
