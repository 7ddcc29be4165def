/*
 * Fits a frame into an output by the smaller axis ratio; toFrame undoes the offset first, then the
 * scale.
 */
#include "platform/sdl/WindowFrame.h"

#include <algorithm>
#include <cmath>

namespace sdl {

Letterbox Letterbox::fit(eng::Size frame, float outW, float outH) {
    Letterbox b;
    // An empty size gives the default box, whose scale of 1 keeps toFrame from dividing by zero.
    if (frame.width <= 0 || frame.height <= 0 || outW <= 0 || outH <= 0) return b;
    b.scale = std::min(outW / frame.width, outH / frame.height);
    b.width = frame.width * b.scale;
    b.height = frame.height * b.scale;
    b.left = (outW - b.width) / 2;
    b.top = (outH - b.height) / 2;
    return b;
}

eng::Vec2 Letterbox::toFrame(eng::Vec2 p) const {
    return {(p.x - left) / scale, (p.y - top) / scale};
}

}  // namespace sdl
