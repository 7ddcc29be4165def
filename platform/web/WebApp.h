#pragma once
// The game in a web page: services, the canvas and the frame loop that the
// browser drives.
#include "engine/Geometry.h"
#include "platform/common/Options.h"

namespace web {

// Mounts the saves and hands the frame loop to the browser, then returns at
// once: the game starts over the first frames, a step each (the sound, the
// services once the saves have been read, the launch, the window, the first
// picture), and runs for as long as the page is open. Expects the asset folder
// to be set already. OPTIONS is copied.
void runWeb(const Options& options);

// Frames drawn so far (the page's frame-rate readings count them).
long framesDrawn();

// The player stops watching the game (AWAY: the page turned upright, under the
// turn board) or watches again: a level in play pauses as Escape pauses it, and
// one that starts while away starts paused. Nothing before the game has a window.
void lookAway(bool away);

// Files of the later packs that have not arrived yet (0 before the game has its
// services, and once all are in).
int filesOnTheirWay();

// Where design point P shows on the page, in CSS pixels from the canvas's
// top-left corner (through the view and the letterbox); false before the game
// has a view and a window.
bool designToPage(eng::Vec2 p, eng::Vec2& out);

}  // namespace web
