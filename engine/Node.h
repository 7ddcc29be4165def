#pragma once
// Scene-graph node: transform, children in draw order, actions, timers,
// stage hooks and an optional single-touch handler set.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class Action;
class Json;
class Renderer;
// The scheduler's record of one timer (see Scheduler).
struct Timer;

// Called with the time since the timer last fired, in seconds.
using TimerFn = std::function<void(float dt)>;

// Tells the stage that something its scene shows changed (the tree, a picture, a text, a
// colour, an opacity or a transform), so the window draws the next frame it shows. Every
// setter of what is drawn calls it; see Stage::shownChanged.
void markShownChanged();

// One finger in design coordinates (origin bottom-left of the design area).
struct Touch {
    Vec2 location;
    Vec2 previous;
    Vec2 start;
};

// Handlers of a node's touch listener. began returns true to claim the touch;
// only a claimed touch reports its moves, end and cancel.
struct TouchHandlers {
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
    // Optional, for targets whose touch areas reach past their pictures: 0 when the touch
    // lands on a target's picture, else the distance (design units) from it to the centre
    // of the nearest target whose touch area holds it, or infinity. A touch that lands on
    // no picture goes to the listener with the nearest such centre.
    std::function<float(const Touch&)> reach;
};

class Node : public Ref {
public:
    // An empty node; nullptr only if init() fails.
    static Node* create() { return eng::create<Node>(); }
    virtual bool init() { return true; }

    // --- hierarchy (the parent retains its children) ---
    // Adds CHILD keeping its own z and tag.
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    // Removes CHILD; with cleanup its subtree's actions and timers stop too.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // First child with TAG, or nullptr.
    Node* getChildByTag(int tag) const;
    // Children in draw order: ascending z, equal z in the order they were added.
    const std::vector<Node*>& children() const;
    Node* parent() const { return parentNode; }

    // --- transform; all in design units, rotation in degrees clockwise ---
    void setPosition(Vec2 p) {
        if (p == pos) return;
        pos = p;
        moved();
    }
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    Vec2 position() const { return pos; }
    // Anchor as a fraction of the content size; (0.5, 0.5) by default.
    void setAnchor(Vec2 a) {
        anchorPoint = a;
        moved();
    }
    Vec2 anchor() const { return anchorPoint; }
    // When set, position names the lower-left corner, while scale and
    // rotation still pivot about the anchor (scenes, layers, menus).
    void setIgnoreAnchorForPosition(bool ignore) {
        ignoreAnchor = ignore;
        moved();
    }
    bool ignoresAnchorForPosition() const { return ignoreAnchor; }
    void setContentSize(Size s) {
        content = s;
        moved();
    }
    Size contentSize() const { return content; }
    void setScale(float s) {
        if (sx == s && sy == s) return;
        sx = sy = s;
        moved();
    }
    void setScaleX(float s) {
        if (sx == s) return;
        sx = s;
        moved();
    }
    void setScaleY(float s) {
        if (sy == s) return;
        sy = s;
        moved();
    }
    float scaleX() const { return sx; }
    float scaleY() const { return sy; }
    // The x scale (uniform scaling sets both).
    float scale() const { return sx; }
    void setRotation(float degrees) {
        if (rot == degrees) return;
        rot = degrees;
        moved();
    }
    float rotation() const { return rot; }
    // Horizontal mirroring of the node's own picture; children are not mirrored.
    void setFlipX(bool flip) {
        if (flipped != flip) markShownChanged();
        flipped = flip;
    }
    bool flipX() const { return flipped; }
    // Own opacity 0-255; it does not cascade to children.
    void setOpacity(uint8_t o) {
        if (alpha != o) markShownChanged();
        alpha = o;
    }
    uint8_t opacity() const { return alpha; }
    void setVisible(bool v) {
        if (shown != v) markShownChanged();
        shown = v;
    }
    bool isVisible() const { return shown; }
    // Visible here and along the whole path to the root.
    bool isShown() const;
    void setZ(int z);
    int z() const { return zOrder; }
    void setTag(int t) { tagValue = t; }
    int tag() const { return tagValue; }

    Affine nodeToParent() const;
    Affine nodeToWorld() const;
    Affine worldToNode() const;
    Vec2 toNodeSpace(Vec2 world) const { return worldToNode().apply(world); }
    Vec2 toWorldSpace(Vec2 local) const { return nodeToWorld().apply(local); }
    // The content rectangle after this node's transform, in the parent's space.
    Rect boundingBox() const;

    // --- actions (advance only while the node is on the stage) ---
    // Starts ACTION on this node and returns it.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    // Actions still running on this node.
    size_t numberOfRunningActions() const;

    // --- timers (count only while the node is on the stage) ---
    // Calls FN every INTERVAL seconds (0 = every frame) under KEY; an existing key
    // gets the new callback and interval.
    void schedule(const std::string& key, TimerFn fn, float interval);
    // Calls FN once, DELAY seconds after it was scheduled (counting from the next frame,
    // only while on the stage), under KEY; the timer is gone before FN runs.
    void scheduleOnce(const std::string& key, TimerFn fn, float delay);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame.
    void scheduleUpdate();
    virtual void update(float /*dt*/) {}

    // --- stage hooks ---
    // Called when the node (or its scene) enters the stage; overrides call the base first.
    virtual void onEnter();
    // Called when it leaves; overrides call the base last.
    virtual void onExit();
    bool isRunning() const { return running; }
    // Stops the actions and timers of this node and its whole subtree.
    void cleanup();

    // --- touch ---
    // Installs this node's touch listener; it is live while the node is on the stage.
    void setTouchHandlers(TouchHandlers handlers);
    void clearTouchHandlers();
    const TouchHandlers* touchHandlers() const { return touch.get(); }

    // --- drawing and description ---
    // Emits this node's own drawing (not its children) with its world transform.
    virtual void draw(Renderer& /*renderer*/, const Affine& /*world*/) const {}
    // Short engine type for dumps: "node", "sprite", "label", ...
    virtual const char* typeName() const { return "node"; }
    // Adds type-specific fields (image, text, font, size) to a dump.
    virtual void describe(Json& /*out*/) const {}
    // Draws this node and its subtree in draw order.
    void visit(Renderer& renderer, const Affine& parentWorld) const;

    Node() = default;

protected:
    ~Node() override;

private:
    // What the stage's walks (enter, exit, cleanup, teardown) read sits together
    // at the front, so that a walk over a big scene touches little of each node.
    bool running = false;
    mutable bool needsSort = false;
    bool shown = true;
    Node* parentNode = nullptr;
    mutable std::vector<Node*> kids;
    // The actions running here and the timers of this node, newest first, each
    // linked through the work itself (see NodeWork).
    Action* firstAction = nullptr;
    Timer* firstTimer = nullptr;
    std::unique_ptr<TouchHandlers> touch;
    Vec2 pos;
    Vec2 anchorPoint{0.5f, 0.5f};
    Size content;
    float sx = 1, sy = 1, rot = 0;
    bool flipped = false;
    uint8_t alpha = 255;
    bool ignoreAnchor = false;
    int zOrder = 0;
    int tagValue = -1;
    unsigned long arrival = 0;
    // The parent transform is recomputed only after a transform setter ran.
    mutable Affine transform;
    mutable bool dirty = true;
    // Cosine and sine of the last rotation seen, so moves do not pay for trigonometry.
    mutable float trigFor = 0, cosR = 1, sinR = 0;
    friend class ActionRunner;
    friend class Scheduler;

    // The parent transform must be made afresh, and the screen shows the move.
    void moved() {
        dirty = true;
        markShownChanged();
    }
    void sortChildren() const;
    void detach(Node* child, bool cleanupChild);
};

}  // namespace eng
