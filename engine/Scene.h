#pragma once
// Scene roots and layers. Both cover the design area and place their
// lower-left corner at their position.
#include <functional>

#include "engine/Node.h"

namespace eng {

// Root of a screen; the stage runs one at a time.
class Scene : public Node {
public:
    static Scene* create() { return eng::create<Scene>(); }
    // Sizes the scene to the design area.
    bool init() override;
    const char* typeName() const override { return "scene"; }

    // What a scene lets go of as it leaves the stage, before its nodes leave.
    enum class Leave {
        Keep,                 // nothing
        Children,             // every child, with its actions and timers
        ChildrenAndTextures,  // every child, then the texture cache, so the next scene loads afresh
    };
    // Chooses what onExit lets go of; Keep until set.
    void setLeave(Leave what) { leave = what; }
    // Lets go of what setLeave chose, then leaves the stage as every node does.
    void onExit() override;

    // What the platform's back key (Escape on the desktop) does here; without one it
    // presses the first shown back-key menu item (MenuItem::setBackKey).
    void setBackHandler(std::function<void()> handler) { backHandler = std::move(handler); }
    // Runs the back key's action; false when this scene has none.
    bool back();
    // Whether something outside the game (the app in the background, the window without
    // focus, a phone turned upright) pauses this scene with the back key (see
    // Stage::interrupt): true for a level in play, false for every other screen.
    virtual bool pausesOnInterruption() const { return false; }

private:
    std::function<void()> backHandler;
    Leave leave = Leave::Keep;
};

// Plain container that covers the design area.
class Layer : public Node {
public:
    static Layer* create() { return eng::create<Layer>(); }
    bool init() override;
    const char* typeName() const override { return "layer"; }
};

// A solid rectangle of one colour; its opacity is the colour's alpha.
class ColorLayer : public Layer {
public:
    // Covers the design area.
    static ColorLayer* create(Color4 color) { return eng::create<ColorLayer>(color); }
    static ColorLayer* create(Color4 color, float width, float height) {
        return eng::create<ColorLayer>(color, width, height);
    }
    // The plain init stays beside the ones that take a colour.
    using Layer::init;
    bool init(Color4 color);
    bool init(Color4 color, float width, float height);
    void setColor(Color3 c) {
        rgb = c;
        markShownChanged();
    }
    Color3 color() const { return rgb; }
    void draw(Renderer& renderer, const Affine& world) const override;
    const char* typeName() const override { return "color-layer"; }
    void describe(Json& out) const override;

private:
    Color3 rgb;
};

}  // namespace eng
