#pragma once
// The pieces of the chalkboard look that screens place themselves: the delay
// before the board, its font, the back button and "MarkerFelt.ttf" messages.
// How a chalkboard screen opens is ChalkboardScreen's.
#include <functional>
#include <string>

#include "engine/Menu.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

// Seconds between the title picture and the chalkboard.
constexpr float kChalkboardDelay = 0.3f;
// The font of the chalkboard's writing: messages, headings, the board's ranks and scores.
inline constexpr const char* kChalkboardFont = "MarkerFelt.ttf";

// The back button: "btn_back_up.png" / "btn_back_down.png", 0.11 of the visible height high;
// the platform's back key presses it.
eng::MenuItemImage* chalkboardBackButton(eng::MenuCallback callback);
// A message in kChalkboardFont at SIZE, centred in a top-aligned box 1.6 x the board's width.
eng::Label* chalkboardMessage(const std::string& text, float size, const eng::Sprite* board);
