// What the page's own scripts and its browser tests ask of the running game:
// the scene as the runner's tree, the view, design points as page points, counters of
// drawn frames, files on their way and stored saves, and the player looking away
// when the phone turns.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "engine/Stage.h"
#include "platform/trace/TreeDump.h"
#include "platform/web/WebApp.h"
#include "platform/web/WebSaves.h"

namespace {

std::string& answer() {
    static std::string text;
    return text;
}

}  // namespace

extern "C" {

// The running scene as the runner's "tree" root (JSON), or "null".
EMSCRIPTEN_KEEPALIVE const char* brewhaven_scene() {
    eng::Scene* scene = eng::Stage::instance().runningScene();
    answer() = scene ? trace::describeTree(scene) : "null";
    return answer().c_str();
}

// How the design space lies on the canvas (trace::describeView; its pixels are CSS
// pixels), or "null" before the game has a view.
EMSCRIPTEN_KEEPALIVE const char* brewhaven_view() {
    answer() = trace::describeView();
    return answer().c_str();
}

// The page turned upright (AWAY 1: a level pauses, and one that starts meanwhile
// starts paused) or back on its side (0); see web::lookAway.
EMSCRIPTEN_KEEPALIVE void brewhaven_look_away(int away) { web::lookAway(away != 0); }

// The design point (X, Y) in CSS pixels from the canvas's top-left corner, as
// "[x,y]", or "null" before the game has a view and a window.
EMSCRIPTEN_KEEPALIVE const char* brewhaven_design_to_page(double x, double y) {
    eng::Vec2 p;
    if (!web::designToPage({static_cast<float>(x), static_cast<float>(y)}, p)) return "null";
    char text[64];
    std::snprintf(text, sizeof text, "[%.3f,%.3f]", p.x, p.y);
    answer() = text;
    return answer().c_str();
}

// Frames drawn since the page opened.
EMSCRIPTEN_KEEPALIVE long brewhaven_frames() { return web::framesDrawn(); }

// Files of the page's later packs still on their way.
EMSCRIPTEN_KEEPALIVE int brewhaven_files_on_their_way() { return web::filesOnTheirWay(); }

// Copies of the saves to the browser's storage finished since the page opened.
EMSCRIPTEN_KEEPALIVE int brewhaven_saves_stored() { return web::savesStored(); }
}
