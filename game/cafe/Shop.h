#pragma once
// The shop a cafe level is played in, as the level and its results screen both
// show it: the picture behind the counter by level type, the counter, and the
// cake shelves the level has opened.
#include <vector>

#include "engine/Geometry.h"

struct IngredientRow;

namespace eng {
class Sprite;
}

// The picture behind the counter for level type 1 to 8; any other type shows the last shop.
const char* shopPicture(int levelType);

// The counter picture stretched to 1.11 x 0.57 of the visible size, centred at 0.5 x 0.28
// of it; the caller adds it.
eng::Sprite* counterSprite();

// A cake shelf: its picture, its centre in design units and the cake it holds.
struct Shelf {
    const char* picture;
    eng::Vec2 pos;
    const IngredientRow* cake;
};
// Every shelf is fitted to this fraction of the visible width.
inline constexpr float kShelfWidth = 0.22f;
// The shelves of LEVEL, top first: one for each cake open at it, in the order they open
// (none at level 1 of a normal run, all three in a hard one).
std::vector<Shelf> shelvesFor(int level, bool hard);
