#include "engine/View.h"

#include <algorithm>

#include "engine/Node.h"

namespace eng {

View::View(std::string name, float w, float h) : title(std::move(name)), frame(w, h) { update(); }

void View::setFrameSize(float w, float h) {
    frame = {w, h};
    update();
}

// NoBorder is the one policy, so there is nothing to keep of it.
void View::setDesignResolution(float w, float h, ResolutionPolicy /*policy*/) {
    design = {w, h};
    update();
}

void View::update() {
    markShownChanged();
    if (design.width <= 0 || design.height <= 0 || frame.width <= 0 || frame.height <= 0) return;
    sx = frame.width / design.width;
    sy = frame.height / design.height;
    sx = sy = std::max(sx, sy);
}

Size View::visibleSize() const {
    return {std::min(design.width, frame.width / sx), std::min(design.height, frame.height / sy)};
}

Vec2 View::visibleOrigin() const {
    Size v = visibleSize();
    return {(design.width - v.width) / 2, (design.height - v.height) / 2};
}

Vec2 View::pixelToDesign(Vec2 px) const {
    // The design area is centred on the frame; the cut-off parts lie outside it.
    float offX = (frame.width - design.width * sx) / 2;
    float offY = (frame.height - design.height * sy) / 2;
    return {(px.x - offX) / sx, design.height - (px.y - offY) / sy};
}

Vec2 View::designToPixel(Vec2 p) const {
    float offX = (frame.width - design.width * sx) / 2;
    float offY = (frame.height - design.height * sy) / 2;
    return {p.x * sx + offX, (design.height - p.y) * sy + offY};
}

}  // namespace eng
