#pragma once
// What the player is told about their saves when something is wrong with them:
// a small chalkboard on the main menu with a notice in their own words for each
// thing that applies (the game open in another tab or window, saves that cannot be kept
// here, a damaged save set aside). The log keeps the technical line.
#include <string>

namespace eng {
class Scene;
class SettingsStore;
}  // namespace eng

// The notices that apply to STORE now, one paragraph each; "" when the saves are
// kept as they should be.
std::string savesNotice(const eng::SettingsStore& store);

// Adds the notice board to SCENE, left of the menu's buttons, when a notice applies
// to the installed store, and has it follow the store from then on (the board goes
// when nothing applies any more). Adds nothing, and no timer, while the saves are fine.
void showSavesNotice(eng::Scene* scene);
