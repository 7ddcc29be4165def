#include "engine/View.h"

#include <algorithm>

#include "engine/Node.h"

namespace eng {

ViewFit fitDesign(Size frame, Size design, Size keep) {
    ViewFit f;
    if (design.width <= 0 || design.height <= 0 || frame.width <= 0 || frame.height <= 0) {
        f.visible = design;
        return f;
    }
    float noBorder = std::max(frame.width / design.width, frame.height / design.height);
    // The least visible rectangle caps the scale: past 16:9 the height decides it,
    // below 3:2 the width does.
    float leastHeight = design.width * kLeastVisibleHeightPerWidth;
    f.scale = std::min({noBorder, frame.width / design.width, frame.height / leastHeight});
    if (keep.width > 0 && keep.height > 0)
        f.scale = std::min({f.scale, frame.width / keep.width, frame.height / keep.height});
    f.visible = {frame.width / f.scale, frame.height / f.scale};
    // Where no-border decides, the axis it fits shows the design's own size (not a
    // quotient a rounding past it), as no-border always has.
    if (f.scale == noBorder)
        f.visible = {std::min(design.width, f.visible.width),
                     std::min(design.height, f.visible.height)};
    f.origin = {(design.width - f.visible.width) / 2, (design.height - f.visible.height) / 2};
    return f;
}

View::View(std::string name, float w, float h) : title(std::move(name)), frame(w, h) { update(); }

void View::setFrameSize(float w, float h, Size keep) {
    frame = {w, h};
    kept = keep;
    update();
}

// NoBorder is the one policy, so there is nothing to keep of it.
void View::setDesignResolution(float w, float h, ResolutionPolicy /*policy*/) {
    design = {w, h};
    update();
}

void View::update() {
    markShownChanged();
    fit = fitDesign(frame, design, kept);
}

Vec2 View::pixelToDesign(Vec2 px) const {
    // The design area is centred on the frame; the cut-off parts lie outside it.
    float offX = (frame.width - design.width * fit.scale) / 2;
    float offY = (frame.height - design.height * fit.scale) / 2;
    return {(px.x - offX) / fit.scale, design.height - (px.y - offY) / fit.scale};
}

Vec2 View::designToPixel(Vec2 p) const {
    float offX = (frame.width - design.width * fit.scale) / 2;
    float offY = (frame.height - design.height * fit.scale) / 2;
    return {p.x * fit.scale + offX, (design.height - p.y) * fit.scale + offY};
}

}  // namespace eng
