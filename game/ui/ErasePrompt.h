#pragma once
// The question both games ask on the chalkboard before a new run overwrites a
// saved one; each game answers it in its own way.
#include "engine/Menu.h"

namespace eng {
class Scene;
class Sprite;
}  // namespace eng

// Adds to SCENE, over BOARD: the question, "Yes" (YES) above "No continue saved game"
// (KEEP), and the back button (BACK).
void erasePromptAddContent(eng::Scene* scene, const eng::Sprite* board, eng::MenuCallback yes,
                           eng::MenuCallback keep, eng::MenuCallback back);
