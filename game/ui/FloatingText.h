#pragma once
// Words that show where points came from or went: a label that drifts away
// from where it appeared and fades out on the way, then leaves its parent.
#include <string>

#include "engine/Geometry.h"

namespace eng {
class Label;
class Node;
}  // namespace eng

// How a floating text looks and goes.
struct FloatingTextLook {
    const char* font = nullptr;
    float size = 0;          // design units
    eng::Color3 colour;      // the letters
    eng::Color3 outline;     // a ring round them, when OUTLINE_WIDTH is above 0
    float outlineWidth = 0;  // design units
    eng::Vec2 drift;         // how far it moves, in its parent's units
    float seconds = 0;       // how long it moves; it fades out over the second half
};

// Adds TEXT centred at AT on PARENT at z Z, floating as LOOK says; returns the label,
// which removes itself when it has faded.
eng::Label* floatText(eng::Node* parent, const std::string& text, eng::Vec2 at, int z,
                      const FloatingTextLook& look);
