#pragma once
// The card both games show when a run is lost: the game-over sound and the
// "bh_game_over.png" picture over the level, held for a few seconds before the
// game's high-score board opens.

namespace eng {
class Scene;
}

// Seconds the card stays before the high-score board.
constexpr float kGameOverCardSeconds = 3.0f;

// Plays the game-over effect and adds the picture to SCENE, 0.7 of the visible width,
// centred on the visible rectangle, at z 72.
void addGameOverCard(eng::Scene* scene);
