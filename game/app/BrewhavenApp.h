#pragma once
// The game's application object: configures the view at launch and opens the first scene.
#include "engine/Application.h"
#include "engine/Geometry.h"

// The sizes the game lays out against (width x height).
extern const eng::Size designResolutionSize;  // 480 x 320, every scene's space
extern const eng::Size smallResolutionSize;   // 480 x 320
extern const eng::Size mediumResolutionSize;  // 1024 x 768
extern const eng::Size largeResolutionSize;   // 2048 x 1536

// Texture pixels per design unit for a frame FRAME_HEIGHT pixels high:
// 4.2666669 above 768, 2.1333334 above 320, else 1.0.
float contentScaleForFrameHeight(float frameHeight);

class BrewhavenApp : public eng::Application {
public:
    // The start-up sequence; always returns true.
    bool didFinishLaunching() override;
    // Stops the frame loop (sound is left alone).
    void didEnterBackground() override;
    // Starts the frame loop again.
    void willEnterForeground() override;
    // Lays the running screen out again in FRAME (see nav::relayout).
    void frameSizeChanged(eng::Size frame) override;
};
