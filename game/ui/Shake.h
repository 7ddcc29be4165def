#pragma once
// A quick shake from side to side, the game's sign for "no": a refused tray, a
// station that cannot add what was tapped.
#include "engine/Geometry.h"

namespace eng {
class Node;
}

// Seconds a shake lasts.
inline constexpr float kShakeSeconds = 0.24f;

// Shakes NODE sideways about REST, AMPLITUDE units of its parent each way and less on
// each swing, ending at REST; any action running on NODE stops first, so a shake
// begun again starts over.
void shake(eng::Node* node, eng::Vec2 rest, float amplitude);
