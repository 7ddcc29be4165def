/*
 * Holds the fixed layout of the three counter places and the ten characters, and draws what a
 * customer orders. An order is filled part by part from what the level offers, the drink before
 * the milk because it decides whether milk is possible. The draws share one random sequence, so
 * adding or reordering one changes the orders after it.
 */
#include "cafe/CustomerPlace.h"

#include "cafe/Ingredients.h"
#include "engine/Services.h"
#include "sound/SoundManager.h"

namespace {

int draw(int n) { return eng::randomInt() % n; }

// The four leading points of a place lie 155 to the right of those of the place before, at the
// same heights: the first ones are at x 130, 285 and 440.
const CustomerPlace kPlaces[3] = {
    {{130, 210},
     {57, 227},
     {72, 227},
     {36, 217},
     "hideCus1Order",
     "showCus1Order",
     "frownCus1",
     {{{155, 205},
       {180, 205},
       {205, 210},
       {230, 205},
       {255, 210},
       {280, 205},
       {305, 210},
       {330, 205},
       {355, 210},
       {380, 205},
       {405, 210},
       {430, 205},
       {455, 210},
       {480, 205},
       {505, 210},
       {530, 205}},
      16},
     {{{-10, 205}, {-30, 210}, {-50, 205}}, 12}},
    {{285, 210},
     {210, 227},
     {225, 227},
     {189, 217},
     "hideCus2Order",
     "showCus2Order",
     "frownCus2",
     {{{310, 205},
       {335, 205},
       {360, 210},
       {385, 205},
       {410, 210},
       {435, 205},
       {460, 210},
       {485, 205},
       {510, 210},
       {535, 205},
       {560, 210},
       {585, 205},
       {610, 210},
       {635, 205}},
      16},
     {{{260, 205},
       {235, 205},
       {210, 210},
       {185, 205},
       {160, 210},
       {135, 205},
       {110, 210},
       {85, 205},
       {60, 210},
       {35, 205},
       {10, 210},
       {-15, 205},
       {-40, 210},
       {-65, 205}},
      16}},
    {{440, 210},
     {365, 227},
     {380, 227},
     {344, 217},
     "hideCus3Order",
     "showCus3Order",
     "frownCus3",
     {{{530, 215}}, 8},
     {{{415, 205}, {390, 205}, {365, 210}, {340, 205}, {315, 210}, {290, 205}, {265, 210},
       {240, 205}, {215, 210}, {190, 205}, {165, 210}, {140, 205}, {115, 210}, {90, 205},
       {65, 210},  {40, 205},  {15, 210},  {-10, 205}, {-35, 210}, {-50, 205}},
      16}},
};

const Character kCharacters[10] = {
    {"bry", Sfx::ThanksMale}, {"gus", Sfx::WooHoo},     {"jak", Sfx::WooHoo}, {"kim", Sfx::Yum},
    {"lin", Sfx::ThankYou},   {"lou", Sfx::ThanksMale}, {"pet", Sfx::Yum},    {"rin", Sfx::Yum},
    {"rob", Sfx::CoolMale},   {"vik", Sfx::Yum},
};

// ITEMS must not be empty, or draw would take a remainder by 0. The result refers to the row, not
// to the list, so a temporary list may be passed.
const IngredientRow& drawOne(const std::vector<const IngredientRow*>& items) {
    // A single choice is taken without a draw.
    return *items[items.size() == 1 ? 0 : draw(static_cast<int>(items.size()))];
}

// The syrups a level offers follow a normal run's levels even in a hard run; a hard
// run's first levels, before any syrup would open, offer all of them.
std::vector<const IngredientRow*> syrupChoices(int level) {
    std::vector<const IngredientRow*> open = openItems(OrderPart::Syrup, level, false);
    return open.empty() ? openItems(OrderPart::Syrup, level, true) : open;
}

void put(OrderRecord& order, const IngredientRow& item) { order[item.part] = codeOf(item.id); }

}  // namespace

const CustomerPlace& customerPlace(int index) { return kPlaces[index]; }

// PLACE counts from 1 here, unlike customerPlace's index from 0: 2 gives 285, and anything outside
// 1 to 3 gives 0.
float popupX(int place) { return place >= 1 && place <= 3 ? kPlaces[place - 1].standPoint.x : 0; }

const Character& character(int index) { return kCharacters[index - 1]; }

std::string characterFrame(int index, const char* mood) {
    return std::string("rt_") + character(index).name + "_" + mood + ".png";
}

OrderRecord drawWantedOrder(int level, bool hard) {
    using P = OrderPart;
    OrderRecord order;
    put(order, ingredient(Ingredient::Cup));
    const IngredientRow& drink = drawOne(openItems(P::Drink, level, hard));
    put(order, drink);

    std::vector<const IngredientRow*> cakes = openItems(P::Cake, level, hard);
    if (!cakes.empty()) {
        // 0 and 2 give a cake and 1 gives none: two chances in three.
        int t = draw(3);
        if (t == 0 || t == 2) put(order, drawOne(cakes));
    }

    // Tea must stay without milk: the tray takes milk only on a coffee, so such an order could
    // never be matched. It also skips the draw.
    for (const IngredientRow* milk : openItems(P::Milk, level, hard))
        if (!drink.tea && draw(2) == 1) put(order, *milk);

    for (const IngredientRow* cream : openItems(P::Cream, level, hard)) put(order, *cream);
    // drawOne gets at least one syrup here: if the normal list is empty, syrupChoices falls back
    // on the hard list, the one just found non-empty.
    if (!openItems(P::Syrup, level, hard).empty() && draw(2) == 1)
        put(order, drawOne(syrupChoices(level)));
    return order;
}
