#pragma once
// The four conveyor belts of the catch minigame, one record each: where its
// touch zone, belt and splat sit, the trip of its cupcakes and the girl's place
// at it. Belts are numbered 1 top left, 2 top right, 3 bottom left, 4 bottom right.
#include <array>

#include "engine/Geometry.h"

namespace minigame {

// Where the girl stands (or sits) to catch the cupcakes of one belt.
struct GirlPlace {
    eng::Vec2 arm;          // arm with the basket
    eng::Vec2 body;         // the girl
    bool mirrored;          // both pictures flipped horizontally (right-hand belts)
    const char* bodyFrame;  // "girl_stand.png" at the top belts, "girl_sit.png" below
    eng::Vec2 catchEffect;  // where the catch sparkle plays
};

struct Belt {
    int number;  // 1 to 4
    // Touch zone: a menu with its lower-left corner here, turned clockwise by
    // zoneRotation degrees about its own centre.
    eng::Vec2 zoneOrigin;
    float zoneRotation;
    // The belt picture.
    eng::Vec2 beltAt;
    float beltRotation;
    bool beltMirrored;
    // A cupcake's trip: it appears at start, rides to end, tips to tipAngle,
    // rests, and falls to floor.
    eng::Vec2 start;
    eng::Vec2 end;
    float tipAngle;
    eng::Vec2 floor;
    // The splat shown under the belt's inner end after a miss.
    eng::Vec2 splatAt;
    GirlPlace place;
};

// The four belts, index 0 for belt 1.
const std::array<Belt, 4>& belts();

// Seconds of each leg of a cupcake's trip: on the belt, tipping, resting, falling.
inline constexpr float kRideSeconds = 2.0f;
inline constexpr float kTipSeconds = 0.75f;
inline constexpr float kRestSeconds = 0.5f;
inline constexpr float kFallSeconds = 1.0f;

// A cupcake flavour: its picture and the splat frame it leaves.
struct Flavour {
    const char* picture;
    const char* splatFrame;
};
// Flavour 1 "straw", 2 "blue", 3 "choco"; numbers outside fall back to 1.
const Flavour& flavour(int number);
// A cupcake's tag: 3 x (belt - 1) + flavour, 1 to 12.
inline constexpr int cupcakeTag(int belt, int flavour) { return 3 * (belt - 1) + flavour; }
// The belt (1 to 4) and flavour (1 to 3) a tag of 1 to 12 encodes.
inline constexpr int beltOfTag(int tag) { return (tag - 1) / 3 + 1; }
inline constexpr int flavourOfTag(int tag) { return (tag - 1) % 3 + 1; }

}  // namespace minigame
