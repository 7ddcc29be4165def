#pragma once
// Every scene change of the game. Each function builds its destination screen
// and replaces the running scene with it at once, without a transition; the new
// scene is built before the old one leaves, which the music relies on. Screens
// call these instead of including one another.

namespace nav {

// --- shell ---
void toMainMenu();
void toTerms();

// --- cafe ---
void toDifficultySelect();
void toEraseSave();
void toNoSave();
// A cafe level from the run state as it stands.
void toCafeLevel();
void toCafeResults();
void toCafeGameOver();
void toCafeHighScores();

// --- information screens ---
void toAbout();
void toHowToPlay();

// --- minigame ---
void toEGMainMenu();
void toEGHowTo();
void toEGEraseSave();
// A minigame level from the run state as it stands.
void toEGLevel();
void toEGResults();
void toEGGameOver();
void toEGHighScores();

// --- more games ---
void toMoreGames();

}  // namespace nav
