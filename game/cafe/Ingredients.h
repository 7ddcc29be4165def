#pragma once
// Every item an order can be made of, one row each: its code in the order
// record, the picture it shows on the tray and in a bubble, the station that
// puts it on the tray and where that station stands on a level and on the
// results screen, the levels it opens at and the sound of its station. A new
// item is one row here; the build exports the table as ingredients.json for
// the asset generator, the bot and the tools.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "cafe/OrderRecord.h"

enum class Sfx;

// The items in the order of the table, so in the order of their codes.
enum class Ingredient {
    Cup,
    OneShot,
    TwoShots,
    GreenTea,
    Milk,
    RedTea,
    Cream,
    CaramelSyrup,
    ChocolateSyrup,
    StrawberrySyrup,
    Donut,
    LemonBar,
    Cupcake
};

// Where a station stands on a level's counter.
struct LevelSpot {
    float fx = 0, fy = 0;  // centre, as fractions of the visible size
    float fit = 0;  // width as a fraction of the visible width; 0: the one-shot machine's scale
    int z = 0;
    int order = 0;  // the stations join the counter in this order
};

// Where a station stands on the results screen.
struct ResultsSpot {
    // A bottle stands at a design point on a menu scaled about its corner; any other
    // station is fitted at a fraction of the visible size.
    bool bottle = false;
    float x = 0, y = 0;  // a bottle's design point, or fractions of the visible size
    float size = 0;  // a bottle's menu scale, or the fitted width (0: the one-shot machine's scale)
    int z = 0;
    int order = 0;  // the stations join the counter in this order
};

// How a station is introduced the first time a run shows it: its name in the hint
// bubble, and the settings key (bool) that remembers the hint was shown. Stations every
// level has from the first carry none.
struct StationHint {
    const char* name = nullptr;
    const char* key = nullptr;
};

// One row of the table.
struct IngredientRow {
    Ingredient id;
    const char* name;       // what the tools and the asset tests call it ("one shot")
    const char* shortName;  // the review sheet's word for it ("1 shot")
    OrderPart part;
    bool tea = false;           // a drink that never takes milk
    const char* frame;          // its picture on the tray and in a bubble
    bool onDoubleShot = false;  // the tray shows it on the double shot's picture, not the part's
    const char* station = nullptr;  // the station's picture; null for a cake, which a shelf holds
    LevelSpot onLevel{};
    ResultsSpot onResults{};
    // A cake's shelf: its picture as the lowest shelf shown, and with a shelf below it.
    std::array<const char*, 2> shelves{};
    int opensAt = 1;      // first level of a normal run that shows its station and orders it
    int opensAtHard = 1;  // the same in a hard run
    Sfx sound{};          // its station's tap
    StationHint hint{};   // its station's hint, when it opens after the first level
};

// Every row, in code order.
std::span<const IngredientRow> ingredients();
// The row of ID.
const IngredientRow& ingredient(Ingredient id);
// The order record's code of ID: its place in the table, from 1.
int codeOf(Ingredient id);
// The row whose code is CODE, or nullptr for 0 and any code the table has not.
const IngredientRow* ingredientWithCode(int code);
// Whether ROW's station stands, and the row may be ordered, at LEVEL of a run of HARD.
bool opensBy(const IngredientRow& row, int level, bool hard);
// The items of PART open at LEVEL, in the order a normal run opens them (ties by code).
std::vector<const IngredientRow*> openItems(OrderPart part, int level, bool hard);
// The rows whose station is introduced with a hint, in the order a normal run opens them.
std::vector<const IngredientRow*> hintedStations();
// The rows with a station of their own (not the cakes), in the order they join a level's counter.
std::vector<const IngredientRow*> levelStations();
// The same, in the order they join the results screen's counter.
std::vector<const IngredientRow*> resultsStations();
// The part's lower-case word, as the exported table spells it ("cup", "drink", ...).
const char* partName(OrderPart part);
// The table as JSON: the parts, then one object per row in code order.
std::string ingredientsJson();
