#pragma once
// The window's drawing area and how the 480 x 320 design space maps onto it.
#include <string>

#include "engine/Geometry.h"

namespace eng {

enum class ResolutionPolicy {
    // Scale uniformly by the larger ratio so the design area covers the frame and
    // the overflow is cut equally on both sides, but never so far that less than
    // the design width, or less than a 16:9 screen's height of it, stays on screen:
    // a wider frame shows more at the sides, a squarer one more above and below.
    NoBorder,
};

// The shapes from 3:2 to 16:9 show the design area cut as no-border cuts it;
// beyond them the view shows at least this much of it (design width by 9 / 16 of it).
inline constexpr float kLeastVisibleHeightPerWidth = 9.0f / 16.0f;

// How a design area shows on a frame: its uniform scale and the part of the design
// space on screen, centred on the design area (it may reach past the design area).
struct ViewFit {
    float scale = 1;  // frame pixels per design unit, the same on both axes
    Size visible;     // design units on screen
    Vec2 origin;      // design point at the frame's bottom-left corner
};
// The fit of a DESIGN area (units) to a FRAME (pixels) under the no-border policy
// with its least visible rectangle, scaled down further where that would not show all
// of KEEP (units, centred on the design area; none when empty): a screen laid out for
// another shape stays whole. Scale 1 and the design itself for an empty size.
ViewFit fitDesign(Size frame, Size design, Size keep = {});

class View {
public:
    // A view named NAME (the window title) over a frame of W x H pixels.
    View(std::string name, float frameWidth, float frameHeight);
    const std::string& name() const { return title; }

    // Sets the frame to W x H pixels; the view shows at least KEEP design units round the
    // design area's centre (see fitDesign) until the next frame size is set.
    void setFrameSize(float w, float h, Size keep = {});
    Size frameSize() const { return frame; }
    // What the view keeps on screen whatever the frame's shape (empty: nothing more
    // than the no-border view).
    Size keptSize() const { return kept; }
    // Sets the design area to W x H units, fitted to the frame by POLICY.
    void setDesignResolution(float w, float h, ResolutionPolicy policy);
    Size designSize() const { return design; }
    // Pixels per design unit on each axis (always equal).
    float scaleX() const { return fit.scale; }
    float scaleY() const { return fit.scale; }
    // The part of the design space that is on screen; wider or taller than the
    // design area beyond the shapes from 3:2 to 16:9.
    Size visibleSize() const { return fit.visible; }
    Vec2 visibleOrigin() const { return fit.origin; }
    // Window pixel (top-left origin) to design point (bottom-left origin), and back.
    Vec2 pixelToDesign(Vec2 px) const;
    Vec2 designToPixel(Vec2 p) const;

private:
    std::string title;
    Size frame, design{480, 320}, kept;
    ViewFit fit;
    void update();
};

}  // namespace eng
