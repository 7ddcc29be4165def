#pragma once
// How a window shows the frame the game's scenes are laid out in when the two differ
// (a level keeps its frame through a resize): scaled to fit, centred, black beside it.
#include "engine/Geometry.h"

namespace sdl {

// Where a frame of FRAME pixels shows inside an output of OUT_W x OUT_H pixels:
// scaled uniformly to fit and centred.
struct Letterbox {
    float scale = 1;              // output pixels per frame pixel
    float left = 0, top = 0;      // output pixel of the frame's top-left corner
    float width = 0, height = 0;  // the frame's size in output pixels

    static Letterbox fit(eng::Size frame, float outW, float outH);
    // The frame pixel (top-left origin) under output pixel P; outside the frame
    // it lies beyond the frame's edges.
    eng::Vec2 toFrame(eng::Vec2 p) const;
};

}  // namespace sdl
