#pragma once
// The game's application object and the engine's lifecycle calls into it.
#include <memory>

namespace eng {

// Colour, depth and stencil bits and samples asked of new drawing surfaces.
struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, samples = 0;
};
void setDefaultContextAttributes(const ContextAttributes& attributes);
const ContextAttributes& defaultContextAttributes();

class Application {
public:
    virtual ~Application() = default;
    // Before the drawing surface is created.
    virtual void initContextAttributes() {}
    // Once, when the app has launched; returns true to go on.
    virtual bool didFinishLaunching() = 0;
    // The app went to the background / came back.
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
};

// Hands the process-wide application object to the engine; an earlier one is destroyed.
void setApplication(std::unique_ptr<Application> app);
// The current application object, or nullptr.
Application* application();

}  // namespace eng

// The game's entry point: creates its application object and hands it over
// with eng::setApplication. Implemented by the game.
void gameEntry();
