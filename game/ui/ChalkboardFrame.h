#pragma once
// The chalkboard look shared by the menu-like screens: the title picture at
// once, the stretched chalkboard 0.3 s later with the screen's content on it,
// a back button and "MarkerFelt.ttf" messages. Each screen calls these from
// its own showbg and chalkboard_blank members.
#include <functional>
#include <string>

#include "engine/Menu.h"

namespace eng {
class Label;
class Scene;
class Sprite;
}  // namespace eng

// Seconds between the title picture and the chalkboard.
constexpr float kChalkboardDelay = 0.3f;
// The font of the chalkboard's writing: messages, headings, the board's ranks and scores.
inline constexpr const char* kChalkboardFont = "MarkerFelt.ttf";

// showbg: adds "brewhaven_title.png" stretched over the visible rectangle at z 0.
eng::Sprite* chalkboardShowTitle(eng::Scene* scene);
// Schedules the screen's chalkboard_blank under that key, to run once after kChalkboardDelay.
void chalkboardSchedule(eng::Scene* scene, std::function<void(float)> chalkboardBlank);
// chalkboard_blank, first half: adds "rt_chalkboard_blank.png" stretched over the visible
// rectangle at Z and returns it; the screen then adds its own content.
eng::Sprite* chalkboardAddBoard(eng::Scene* scene, int z);
// The back button: "btn_back_up.png" / "btn_back_down.png", 0.11 of the visible height high;
// the platform's back key presses it.
eng::MenuItemImage* chalkboardBackButton(eng::MenuCallback callback);
// A message in kChalkboardFont at SIZE, centred in a top-aligned box 1.6 x the board's width.
eng::Label* chalkboardMessage(const std::string& text, float size, const eng::Sprite* board);
