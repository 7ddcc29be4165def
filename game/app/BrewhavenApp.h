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

// A level never plays while the player cannot see it: going to the background or
// looking away pauses a level in play under its pause board, and a level that
// starts while the player looks away starts paused. Coming back leaves it paused.
class BrewhavenApp : public eng::Application {
public:
    ~BrewhavenApp() override;
    // The start-up sequence; always returns true.
    bool didFinishLaunching() override;
    // Pauses a level in play, then stops the frame loop (sound is left alone).
    void didEnterBackground() override;
    // Starts the frame loop again; a paused level stays paused.
    void willEnterForeground() override;
    // Pauses a level in play, and every level that starts until the player looks back.
    void playerLooksAway() override;
    // Levels start playing again as they open; a paused level stays paused.
    void playerLooksBack() override;
    // Lays the running screen out again in FRAME (see nav::relayout).
    void frameSizeChanged(eng::Size frame) override;

private:
    bool lookingAway = false;
    int enterListener = 0;  // the stage's listener that pauses a level opening unseen
};
