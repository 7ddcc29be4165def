#pragma once
// The window's drawing area and how the 480 x 320 design space maps onto it.
#include <string>

#include "engine/Geometry.h"

namespace eng {

enum class ResolutionPolicy {
    // Scale uniformly by the larger ratio so the design area covers the frame;
    // the overflow is cut equally on both sides.
    NoBorder,
};

class View {
public:
    // A view named NAME (the window title) over a frame of W x H pixels.
    View(std::string name, float frameWidth, float frameHeight);
    const std::string& name() const { return title; }

    void setFrameSize(float w, float h);
    Size frameSize() const { return frame; }
    // Sets the design area to W x H units, fitted to the frame by POLICY.
    void setDesignResolution(float w, float h, ResolutionPolicy policy);
    Size designSize() const { return design; }
    // Pixels per design unit on each axis.
    float scaleX() const { return sx; }
    float scaleY() const { return sy; }
    // The part of the design area that is on screen.
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    // Window pixel (top-left origin) to design point (bottom-left origin), and back.
    Vec2 pixelToDesign(Vec2 px) const;
    Vec2 designToPixel(Vec2 p) const;

private:
    std::string title;
    Size frame, design{480, 320};
    float sx = 1, sy = 1;
    void update();
};

}  // namespace eng
