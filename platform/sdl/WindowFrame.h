#pragma once
// The fixed frame the game lays its scenes out in, and how a window of any size
// shows it: scaled to fit, centred, with black bars on the two spare sides.
#include "engine/Geometry.h"

namespace sdl {

// Narrowest and widest frame shapes the scenes are laid out for (width / height).
inline constexpr float kMinAspect = 4.0f / 3.0f;
inline constexpr float kMaxAspect = 16.0f / 9.0f;

// The largest frame of an aspect from 4:3 to 16:9 that fits in WINDOW (pixels):
// a squarer window loses height, a wider one width. Sizes under 1 become 1.
eng::Size clampFrame(eng::Size window);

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
