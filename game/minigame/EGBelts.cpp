/*
 * Holds the catch minigame's belt layout and cupcake flavours as constant tables, handed out by
 * reference so callers share one copy.
 */
#include "minigame/EGBelts.h"

namespace minigame {
namespace {

// Rows are filled by position, so values must keep the field order of Belt. Trips on the right
// mirror those on the left in x about 240: belt 1 rides from 0 to 155, belt 2 from 480 to 325,
// with the tip angle negated. Heights are set per belt.
const std::array<Belt, 4> kBelts = {{
    {1,
     {1, 189},
     15,
     {37, 239},
     8,
     false,
     {0, 341},
     {155, 241},
     45,
     {180, 170},
     {180, 175},
     {{167, 186}, {217, 203}, false, "girl_stand.png", {152, 207}}},
    {2,
     {465, 312},
     -15,
     {440, 239},
     -8,
     true,
     {480, 341},
     {325, 250},
     -45,
     {300, 170},
     {300, 175},
     {{316, 186}, {267, 203}, true, "girl_stand.png", {328, 208}}},
    {3,
     {1, 97},
     15,
     {35, 136},
     8,
     false,
     {0, 220},
     {155, 140},
     45,
     {180, 80},
     {180, 80},
     {{167, 85}, {216, 103}, false, "girl_sit.png", {152, 111}}},
    {4,
     {465, 220},
     -15,
     {445, 136},
     -8,
     true,
     {480, 220},
     {325, 140},
     -45,
     {300, 80},
     {300, 80},
     {{313, 85}, {264, 103}, true, "girl_sit.png", {335, 109}}},
}};

const std::array<Flavour, 3> kFlavours = {{
    {"cake_straw.png", "cupcakeSplat_straw.png"},
    {"cake_blue.png", "cupcakeSplat_blue.png"},
    {"cake_choco.png", "cupcakeSplat_choco.png"},
}};

}  // namespace

const std::array<Belt, 4>& belts() { return kBelts; }

const Flavour& flavour(int number) {
    // Number 3 reads index 2; 0 or 4 falls back to index 0.
    return kFlavours[number >= 1 && number <= 3 ? number - 1 : 0];
}

}  // namespace minigame
