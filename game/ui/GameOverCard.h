#pragma once
// The card both games show when a run is lost: the game-over sound and the
// "bh_game_over.png" picture over the level, with the run's score and the level
// it reached under the sign, held for a few seconds before the game's
// high-score board opens.

namespace eng {
class Scene;
}

// Seconds the card stays before the high-score board.
constexpr float kGameOverCardSeconds = 3.0f;

// What the card says of the run that ended.
struct RunEnd {
    int score = 0;
    int level = 0;  // the level the run was lost in
};

// Plays the game-over effect and adds the picture to SCENE, 0.7 of the visible width,
// centred on the visible rectangle, at z 72, with RUN's score and level written on it,
// over the dimmed cafe covering the screen.
void addGameOverCard(eng::Scene* scene, const RunEnd& run);
