#pragma once
// The high-score board both games show: their five best run scores on a
// chalkboard, with a back button.
#include <array>

#include "engine/Menu.h"

namespace eng {
class Scene;
}

// Places on a board.
constexpr int kHighScoreRanks = 5;

// Reads the integers under KEYS (best first), logs them as "_highScore1 = %d" to
// "_highScore5 = %d" and adds the board to SCENE under TITLE, with a back button
// calling BACK; a rank whose score is 0 or less shows no score.
void highScoreBoardAdd(eng::Scene* scene, const char* title,
                       const std::array<const char*, kHighScoreRanks>& keys,
                       eng::MenuCallback back);
