#pragma once
// Design points of scripted touches. A script names a design point and the
// stage reads touches in window pixels; a recorded session must reach the game
// at the very design point the player's touch did, not one rounding step off.
#include "engine/Geometry.h"
#include "engine/View.h"

namespace platform {

// A window pixel that VIEW maps back to exactly DESIGN: the view's own
// design-to-pixel answer, or the nearest float beside it on each axis that maps
// back exactly. When no float within a few steps does, the view's answer.
eng::Vec2 pixelForDesignPoint(const eng::View& view, eng::Vec2 design);

// True when pixelForDesignPoint(VIEW, DESIGN) maps back to DESIGN exactly.
bool reachesExactly(const eng::View& view, eng::Vec2 design);

}  // namespace platform
