#pragma once
// What the three counter places and the ten customers are made of: fixed
// points, hop-away walks, characters, and the draw of a wanted order.
#include <string>
#include <vector>

#include "cafe/OrderRecord.h"
#include "engine/Geometry.h"

enum class Sfx;

// Where customers enter and leave the shop, in design units.
inline constexpr float kEntryLeftX = -50;
inline constexpr float kEntryRightX = 530;
inline constexpr float kEntryY = 210;

// A happy exit: straight moves to each of POINTS in turn, each lasting the walk-in
// time over DIVISOR (16, 12 or 8); a division, so a twelfth rounds as a plain one does.
struct HopWalk {
    std::vector<eng::Vec2> points;
    float divisor;
    // Seconds of each move for a walk-in time of MOVEMENT seconds.
    float legSeconds(float movement) const { return movement / divisor; }
};

// Fixed layout and timer keys of counter place 1, 2 or 3.
struct CustomerPlace {
    eng::Vec2 standPoint;    // where the customer waits
    eng::Vec2 bubblePoint;   // centre of the order bubble
    eng::Vec2 picturePoint;  // cup, drink, milk, cream and syrup in the bubble
    eng::Vec2 cakePoint;     // cake in the bubble
    const char* checkKey;    // timer of the patience check
    const char* stepKey;     // timer of the patience step
    const char* frownKey;    // timer that ends the frown at a refused tray
    HopWalk hopRight;        // happy exit when the leaving draw is odd (mirrored)
    HopWalk hopLeft;         // happy exit when the leaving draw is even
};

// Place 1, 2 or 3 (index 0 to 2); the index must be valid.
const CustomerPlace& customerPlace(int index);

// Design x of the multiplier popup of PLACE (1 to 3), over its customer; 0 for any other value.
float popupX(int place);

// A customer: the name word of the frames and the thanks when served.
struct Character {
    const char* name;
    Sfx voice;
};

// Character 1 to 10; the index must be valid.
const Character& character(int index);

// The frame "rt_NAME_MOOD.png" of character INDEX, MOOD one of tired, wait, mad, happy.
std::string characterFrame(int index, const char* mood);

// Draws the drink, cake, milk, cream and syrup of an order at LEVEL with eng::randomInt(),
// drawing only what the level can ask for, from the items open at it. The cup is always 1.
OrderRecord drawWantedOrder(int level, bool hard);
