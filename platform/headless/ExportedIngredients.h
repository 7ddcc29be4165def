#pragma once
// The cafe's ingredient table as the build exported it (ingredients.json), compiled
// into the bot, which may not include the game: each order picture with its part
// and the stations that add it.
#include <string>
#include <vector>

namespace headless {

// One row: the picture an order or the tray shows, its part (a name of the parts'
// list) and the stations that add it (its own, or the shelves that hold a cake).
struct ExportedIngredient {
    std::string frame;
    std::string part;
    std::vector<std::string> stations;
};

// The table: the order parts in the order they go on the tray, then the rows.
struct ExportedIngredients {
    std::vector<std::string> parts;
    std::vector<ExportedIngredient> rows;
};

// The table the build wrote (generated/IngredientsTable.cpp).
const ExportedIngredients& exportedIngredients();

}  // namespace headless
