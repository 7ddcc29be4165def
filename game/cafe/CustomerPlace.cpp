#include "cafe/CustomerPlace.h"

#include "engine/Services.h"
#include "sound/SoundManager.h"

namespace {

int draw(int n) { return eng::randomInt() % n; }

const CustomerPlace kPlaces[3] = {
    {{130, 210},
     {57, 227},
     {72, 227},
     {36, 217},
     "hideCus1Order",
     "showCus1Order",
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

struct Drink {
    int code;
    const char* frame;
    bool tea;
};
const Drink kDrinks[4] = {
    {2, "cup_coffee_1.png", false},
    {3, "cup_coffee_2.png", false},
    {6, "cup_strawberry.png", true},
    {4, "cup_greentea.png", true},
};

struct Item {
    int code;
    const char* frame;
};
// Cupcake, lemon bar, donut: the shelves open up in this order.
const Item kCakes[3] = {{13, "cupcake.png"}, {12, "lemonbar1.png"}, {11, "donut.png"}};
// Chocolate, strawberry, caramel: the bottles open up in this order.
const Item kSyrups[3] = {
    {9, "cup_top_choco.png"}, {10, "cup_top_berry.png"}, {8, "cup_top_caramel.png"}};

constexpr int kMilk = 5;
constexpr int kCream = 7;

int drinkChoices(int level, bool hard) {
    if (hard || level >= 9) return 4;
    return level >= 7 ? 3 : 2;
}

// Which cake, for a level that orders cakes at all.
int drawCake(int level, bool hard) {
    if (!hard && level <= 4) return 0;
    if (!hard && level <= 10) return draw(2);
    return draw(3);
}

// Which syrup, once the order has won one.
int drawSyrup(int level) {
    if (level >= 4 && level <= 7) return 0;
    if (level == 8 || level == 9) return draw(2);
    return draw(3);
}

}  // namespace

const CustomerPlace& customerPlace(int index) { return kPlaces[index]; }

float popupX(int place) { return place >= 1 && place <= 3 ? kPlaces[place - 1].standPoint.x : 0; }

const Character& character(int index) { return kCharacters[index - 1]; }

std::string characterFrame(int index, const char* mood) {
    return std::string("rt_") + character(index).name + "_" + mood + ".png";
}

WantedOrder drawWantedOrder(int level, bool hard) {
    WantedOrder w;
    w.order[OrderPart::Cup] = 1;
    const Drink& drink = kDrinks[draw(drinkChoices(level, hard))];
    w.order[OrderPart::Drink] = drink.code;
    w.drinkFrame = drink.frame;
    w.isTea = drink.tea;

    if (hard || level >= 2) {
        int t = draw(3);
        if (t == 0 || t == 2) {
            const Item& cake = kCakes[drawCake(level, hard)];
            w.order[OrderPart::Cake] = cake.code;
            w.cakeFrame = cake.frame;
            w.hasCake = true;
        }
    }

    if (!w.isTea && draw(2) == 1) w.order[OrderPart::Milk] = kMilk;

    if (hard || level >= 3) w.order[OrderPart::Cream] = kCream;
    if ((hard || level > 3) && draw(2) == 1) {
        const Item& syrup = kSyrups[drawSyrup(level)];
        w.order[OrderPart::Syrup] = syrup.code;
        w.syrupFrame = syrup.frame;
    }
    return w;
}
