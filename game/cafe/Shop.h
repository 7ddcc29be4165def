#pragma once
// The shop a cafe level is played in, as the level and its results screen both
// show it: the picture behind the counter by level type, the counter, and the
// cake shelves the level has opened.
#include <vector>

#include "engine/Geometry.h"

namespace eng {
class Sprite;
}

// The picture behind the counter for level type 1 to 8; any other type shows the last shop.
const char* shopPicture(int levelType);

// The counter picture stretched to 1.11 x 0.57 of the visible size, centred at 0.5 x 0.28
// of it; the caller adds it.
eng::Sprite* counterSprite();

// A cake shelf: its picture and its centre in design units.
struct Shelf {
    const char* picture;
    eng::Vec2 pos;
};
// Every shelf is fitted to this fraction of the visible width.
inline constexpr float kShelfWidth = 0.22f;
// The shelves of LEVEL, top first; shelf i holds cake i (cupcake, lemon bar, donut). None
// at level 1, the cupcakes from level 2, two shelves from 5, all three from 11 and in
// every hard run.
std::vector<Shelf> shelvesFor(int level, bool hard);
