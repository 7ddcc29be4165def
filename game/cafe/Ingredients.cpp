/*
 * Keeps the fixed table of everything an order can contain and answers lookups on it by id, by
 * code, by part and level, and by station order. The table is constant data, and the queries hand
 * out references or pointers into it, so these stay valid for the whole run and two lookups of one
 * item give the same address. A row's position does double duty as its enumerator value and, plus
 * one, as its code; a compile-time check ties position to enumerator. List queries filter the rows
 * in table order, then stable-sort the pointers, so ties keep code order. The JSON export walks
 * the same rows, so tools read the values the game uses.
 */
#include "cafe/Ingredients.h"

#include <algorithm>
#include <cstddef>

#include "engine/Json.h"
#include "sound/SoundManager.h"

namespace {

using I = Ingredient;
using P = OrderPart;

// Codes are positions: a row goes where its code is, and a stored or traced code
// (1 to 13) must keep naming the same item.
constexpr IngredientRow kRows[] = {
    {.id = I::Cup,
     .name = "cup",
     .shortName = "cup",
     .part = P::Cup,
     .frame = "cup_empty.png",
     .station = "cups_stack.png",
     .onLevel = {0.88f, 0.35f, 0.08f, 3, 9},
     .onResults = {false, 0.9f, 0.35f, 0.08f, 3, 9},
     .sound = Sfx::Swoosh},
    {.id = I::OneShot,
     .name = "one shot",
     .shortName = "1 shot",
     .part = P::Drink,
     .frame = "cup_coffee_1.png",
     .station = "machine_left.png",
     .onLevel = {0.71f, 0.381f, 0.1f, 3, 6},
     .onResults = {false, 0.71f, 0.381f, 0.1f, 3, 4},
     .sound = Sfx::Coffee},
    {.id = I::TwoShots,
     .name = "two shots",
     .shortName = "2 shots",
     .part = P::Drink,
     .frame = "cup_coffee_2.png",
     .onDoubleShot = true,
     .station = "machine_right.png",
     .onLevel = {0.81f, 0.379f, 0.0f, 3, 7},
     .onResults = {false, 0.81f, 0.379f, 0.0f, 3, 5},
     .sound = Sfx::Coffee},
    {.id = I::GreenTea,
     .name = "green tea",
     .shortName = "green tea",
     .part = P::Drink,
     .tea = true,
     .frame = "cup_greentea.png",
     .station = "pitcher_green.png",
     .onLevel = {0.79f, 0.16f, 0.08f, 11, 4},
     .onResults = {false, 0.9f, 0.35f, 0.08f, 3, 7},
     .opensAt = 9,
     .sound = Sfx::MilkOrTea,
     .hint = {"Green tea", "greenTeaHintSave"}},
    {.id = I::Milk,
     .name = "milk",
     .shortName = "milk",
     .part = P::Milk,
     .frame = "cup_milk.png",
     .station = "milkcan.png",
     .onLevel = {0.7f, 0.19f, 0.09f, 10, 8},
     .onResults = {false, 0.7f, 0.19f, 0.09f, 3, 6},
     .sound = Sfx::MilkOrTea},
    {.id = I::RedTea,
     .name = "red tea",
     .shortName = "red tea",
     .part = P::Drink,
     .tea = true,
     .frame = "cup_strawberry.png",
     .station = "pitcher_red.png",
     .onLevel = {0.87f, 0.16f, 0.08f, 11, 5},
     .onResults = {false, 0.9f, 0.35f, 0.08f, 3, 8},
     .opensAt = 7,
     .sound = Sfx::MilkOrTea,
     .hint = {"Red tea", "redTeaHintSave"}},
    {.id = I::Cream,
     .name = "cream",
     .shortName = "cream",
     .part = P::Cream,
     .frame = "cup_whip.png",
     .station = "whip_bottle.png",
     .onLevel = {0.96f, 0.32f, 0.08f, 10, 0},
     .onResults = {true, 460, 83, 1.0f, 4, 0},
     .opensAt = 3,
     .sound = Sfx::Cream,
     .hint = {"Whipped cream", "creamHintSave"}},
    {.id = I::CaramelSyrup,
     .name = "caramel syrup",
     .shortName = "caramel",
     .part = P::Syrup,
     .frame = "cup_top_caramel.png",
     .station = "bottle_caramel.png",
     .onLevel = {0.4f, 0.45f, 0.05f, 10, 3},
     .onResults = {true, 200, 138, 0.75f, 3, 3},
     .opensAt = 10,
     .sound = Sfx::Syrup,
     .hint = {"Caramel syrup", "caramelSyrupHintSave"}},
    {.id = I::ChocolateSyrup,
     .name = "chocolate syrup",
     .shortName = "choco",
     .part = P::Syrup,
     .frame = "cup_top_choco.png",
     .station = "bottle_chocolate.png",
     .onLevel = {0.28f, 0.45f, 0.05f, 10, 1},
     .onResults = {true, 90, 138, 0.75f, 3, 1},
     .opensAt = 4,
     .sound = Sfx::Syrup,
     .hint = {"Chocolate syrup", "chocolateSyrupHintSave"}},
    {.id = I::StrawberrySyrup,
     .name = "strawberry syrup",
     .shortName = "berry",
     .part = P::Syrup,
     .frame = "cup_top_berry.png",
     .station = "bottle_berry.png",
     .onLevel = {0.34f, 0.45f, 0.05f, 10, 2},
     .onResults = {true, 145, 138, 0.75f, 3, 2},
     .opensAt = 8,
     .sound = Sfx::Syrup,
     .hint = {"Strawberry syrup", "strawberrySyrupHintSave"}},
    {.id = I::Donut,
     .name = "donut",
     .shortName = "donut",
     .part = P::Cake,
     .frame = "donut.png",
     .shelves = {"bh_shelf_bot.png", nullptr},
     .opensAt = 11,
     .sound = Sfx::Cake,
     .hint = {"Donuts", "donutHintSave"}},
    {.id = I::LemonBar,
     .name = "lemon bar",
     .shortName = "lemon bar",
     .part = P::Cake,
     .frame = "lemonbar1.png",
     .shelves = {"bh_shelf_lemon.png", "bh_shelf_mid.png"},
     .opensAt = 5,
     .sound = Sfx::Cake,
     .hint = {"Lemon bars", "lemonBarHintSave"}},
    {.id = I::Cupcake,
     .name = "cupcake",
     .shortName = "cupcake",
     .part = P::Cake,
     .frame = "cupcake.png",
     .shelves = {"bh_shelf_cupcake.png", "bh_shelf_top.png"},
     .opensAt = 2,
     .sound = Sfx::Cake,
     .hint = {"Cupcakes", "cupcakeHintSave"}},
};

// Runs at compile time, which is why the table is constexpr: a row inserted or moved out of step
// with the enum stops the build instead of shifting lookups and codes.
constexpr bool rowsInIdOrder() {
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        if (static_cast<std::size_t>(kRows[i].id) != i) return false;
    return true;
}
static_assert(rowsInIdOrder(), "a row stands at the place of its id, which gives its code");

// Indexed by the numeric value of OrderPart, so the words must stand in the order of that enum.
const char* const kPartNames[kOrderParts] = {"cup", "drink", "milk", "cream", "syrup", "cake"};

// Spot is deduced as LevelSpot or ResultsSpot from the member pointer passed in, so one body
// serves both counters; each type only needs an order field. Cakes have a null station and drop
// out. Red tea, for example, has order 5 on a level but 8 on the results screen.
template <class Spot>
std::vector<const IngredientRow*> stationsBy(Spot IngredientRow::*spot) {
    std::vector<const IngredientRow*> out;
    for (const IngredientRow& row : kRows)
        if (row.station) out.push_back(&row);
    std::stable_sort(out.begin(), out.end(),
                     [spot](const IngredientRow* a, const IngredientRow* b) {
                         return (a->*spot).order < (b->*spot).order;
                     });
    return out;
}

// A missing picture becomes the bare JSON word null, not a quoted string, so the result has to be
// added with addRaw.
std::string quotedOrNull(const char* text) { return text ? eng::Json::quote(text) : "null"; }

}  // namespace

std::span<const IngredientRow> ingredients() { return kRows; }

// Direct index without a range check, so the id must be a named enumerator; a number read from a
// record goes through ingredientWithCode instead.
const IngredientRow& ingredient(Ingredient id) { return kRows[static_cast<std::size_t>(id)]; }

// Cup, enumerator 0, gets code 1 and Cupcake, enumerator 12, gets 13, which leaves 0 free to match
// no item.
int codeOf(Ingredient id) { return static_cast<int>(id) + 1; }

const IngredientRow* ingredientWithCode(int code) {
    // Both ends are tested before the subtraction below: 0 would index -1, and 14 would index one
    // past the last row.
    if (code < 1 || code > static_cast<int>(std::size(kRows))) return nullptr;
    return &kRows[code - 1];
}

// The threshold level itself counts as open: green tea, with opensAt 9, is closed at level 8 and
// open at 9. No row sets opensAtHard, so its default of 1 opens the whole table from level 1 of a
// hard run.
bool opensBy(const IngredientRow& row, int level, bool hard) {
    return level >= (hard ? row.opensAtHard : row.opensAt);
}

std::vector<const IngredientRow*> openItems(OrderPart part, int level, bool hard) {
    std::vector<const IngredientRow*> out;
    for (const IngredientRow& row : kRows)
        if (row.part == part && opensBy(row, level, hard)) out.push_back(&row);
    // The sort uses opensAt even for a hard run, so HARD changes which items are listed but not
    // their relative order. Drinks at level 9 of a normal run come out as one shot, two shots, red
    // tea (7), green tea (9), although green tea stands before red tea in the table.
    std::stable_sort(out.begin(), out.end(), [](const IngredientRow* a, const IngredientRow* b) {
        return a->opensAt < b->opensAt;
    });
    return out;
}

std::vector<const IngredientRow*> hintedStations() {
    std::vector<const IngredientRow*> out;
    // The settings key decides, not the station picture, so cakes are included although they stand
    // on shelves. After sorting, cupcakes (2) come first and donuts (11) last.
    for (const IngredientRow& row : kRows)
        if (row.hint.key) out.push_back(&row);
    std::stable_sort(out.begin(), out.end(), [](const IngredientRow* a, const IngredientRow* b) {
        return a->opensAt < b->opensAt;
    });
    return out;
}

std::vector<const IngredientRow*> levelStations() { return stationsBy(&IngredientRow::onLevel); }

std::vector<const IngredientRow*> resultsStations() {
    return stationsBy(&IngredientRow::onResults);
}

const char* partName(OrderPart part) { return kPartNames[static_cast<std::size_t>(part)]; }

std::string ingredientsJson() {
    std::string parts;
    for (const char* p : kPartNames) parts += (parts.empty() ? "" : ", ") + eng::Json::quote(p);
    std::string out = "{\n \"parts\": [" + parts + "],\n \"ingredients\": [\n";
    for (const IngredientRow& row : kRows) {
        std::string shelves;
        // Null slots are skipped: the donut exports one shelf picture, the other cakes two, and an
        // item without shelves an empty array.
        for (const char* s : row.shelves)
            if (s) shelves += (shelves.empty() ? "" : ", ") + eng::Json::quote(s);
        eng::Json j;
        j.add("code", codeOf(row.id))
            .add("name", row.name)
            .add("short_name", row.shortName)
            .add("part", partName(row.part))
            .add("tea", row.tea)
            .add("frame", row.frame)
            .addRaw("station", quotedOrNull(row.station))
            .addRaw("shelves", "[" + shelves + "]")
            .add("opens_at", row.opensAt)
            .add("opens_at_hard", row.opensAtHard);
        // Comparing addresses finds the last row, which must go without a comma to keep the array
        // valid JSON. This relies on the loop taking each row by reference; a copy would never
        // match.
        out += "  " + j.str() + (&row == &kRows[std::size(kRows) - 1] ? "\n" : ",\n");
    }
    return out + " ]\n}\n";
}
