#pragma once
// The game's application object and the engine's lifecycle calls into it.
#include <memory>

#include "engine/Geometry.h"

namespace eng {

class Application {
public:
    virtual ~Application() = default;
    // Once, when the app has launched; returns true to go on.
    virtual bool didFinishLaunching() = 0;
    // The app went to the background / came back.
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
    // The player stopped watching the game though it goes on running (the window lost its
    // focus, the page turned upright) / watches it again.
    virtual void playerLooksAway() {}
    virtual void playerLooksBack() {}
    // The window took a new shape, FRAME in frame pixels, on a platform that lays the
    // screens out again (the page; the desktop keeps its launch frame and never calls it).
    virtual void frameSizeChanged(Size /*frame*/) {}
};

// Hands the process-wide application object to the engine; an earlier one is destroyed.
void setApplication(std::unique_ptr<Application> app);
// The current application object, or nullptr.
Application* application();

}  // namespace eng

// The game's entry point: creates its application object and hands it over
// with eng::setApplication. Implemented by the game.
void gameEntry();
