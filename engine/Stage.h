#pragma once
// The stage runs one scene at a time and drives every frame: input, actions,
// timers, drawing and the end-of-frame releases. It is the only place that
// is handed the passing of time.
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Texture.h"
#include "engine/View.h"

namespace eng {

class Renderer;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A touch event in window pixels (top-left origin), as the platform sees it.
struct TouchEvent {
    TouchPhase phase;
    Vec2 pixel;
};

// Longest step one frame may take, so a stall does not skip game time.
constexpr double kMaxFrameStep = 1.0 / 15.0;

class Stage {
public:
    static Stage& instance();

    // --- view and display ---
    View* view() const { return glView.get(); }
    // Takes ownership of VIEW.
    void setView(std::unique_ptr<View> view);
    // Frame size a new view gets (the platform sets it from the window options).
    void setDefaultFrameSize(Size pixels) { state.defaultFrame = pixels; }
    Size defaultFrameSize() const { return state.defaultFrame; }
    // How far a notch or a rounded corner reaches into the frame from each edge, frame
    // pixels (left, top, right, bottom in a Rect's x, y, width, height); screens keep
    // their buttons and counters out of it. None unless the platform says so.
    void setSafeInsets(Rect insets) { state.safeInsets = insets; }
    Rect safeInsets() const { return state.safeInsets; }
    // Visible part of the design area; the design size when there is no view.
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    // The design area (480 x 320).
    Size winSize() const;
    // Pixels per design unit of the pictures; it also picks the asset tier folder.
    void setContentScaleFactor(float f);
    float contentScaleFactor() const { return state.contentScale; }
    void setFrameInterval(float seconds) { state.interval = seconds; }
    float frameInterval() const { return state.interval; }

    // --- scenes ---
    // Runs the first scene; it enters at the start of the next frame.
    void runWithScene(Scene* scene);
    // Replaces the running scene at the start of the next frame: the old one
    // leaves (hook, then cleanup), then the new one enters.
    void replaceScene(Scene* scene);
    Scene* runningScene() const { return current.get(); }

    // Calls LISTENER with each scene as it enters, in the order the listeners were added
    // (the trace and the desktop's input log listen here); returns its id for removal.
    int addSceneEnterListener(std::function<void(Scene*)> listener);
    // Removes the listener ID; an id that is not listening does nothing.
    void removeSceneEnterListener(int id);

    // --- pause and loop ---
    // Freezes every timer and action; drawing and touches go on.
    void pause() { state.paused = true; }
    void resume() { state.paused = false; }
    bool isPaused() const { return state.paused; }
    // Background: no frames at all until startLoop.
    void stopLoop() { state.loopRunning = false; }
    void startLoop() { state.loopRunning = true; }
    bool isLoopRunning() const { return state.loopRunning; }
    // The player cannot watch the game now: the running scene, when it pauses on an
    // interruption (Scene::pausesOnInterruption), gets the back key at once, so a level
    // pauses as Escape pauses it. Nothing when the stage is paused already or another
    // scene is replacing the running one; false then and for every other screen.
    bool interrupt();

    // --- input ---
    // Queues a touch for the next frame.
    void queueTouch(TouchEvent event) { state.pendingTouches.push_back(event); }
    // Queues the platform's back key (Escape on the desktop) for the next frame, where it
    // runs the scene's back action (Scene::back) after the touches, unless that scene is
    // already being replaced.
    void queueBack() { state.backPending = true; }

    // --- the frame ---
    // Runs one frame of DT seconds (clamped to kMaxFrameStep) and draws into
    // RENDERER when given. Does nothing while the loop is stopped.
    void frame(double dt, Renderer* renderer);
    // Draws the running scene into RENDERER, which then shows what the scene shows now;
    // false (nothing drawn) without a view or a scene.
    bool drawScene(Renderer& renderer);
    // Something the scene shows changed since drawScene last drew it (markShownChanged),
    // or nothing was drawn yet: a window that shows a frame must draw it afresh.
    bool shownChanged() const { return state.changedSinceDrawn; }
    // Notes a change to what the scene shows (nodes call markShownChanged).
    void markShownChanged() {
        state.changedSinceDrawn = true;
        if (state.lastChangedFrame != state.frames) {
            state.lastChangedFrame = state.frames;
            ++state.framesChanged;
        }
    }
    // Frames so far in which something the scene shows changed: the pictures a window
    // that misses none would present.
    long framesChanged() const { return state.framesChanged; }
    // Frames run so far and the game time they covered.
    long frameCount() const { return state.frames; }
    double gameTime() const { return state.elapsed; }

    Scheduler& scheduler() { return timers; }
    ActionRunner& actions() { return runner; }
    TextureCache& textures() { return textureCache; }
    SpriteFrameCache& spriteFrames() { return frameCache; }

    // Drops the scene, caches, view and state (tests and process exit).
    void reset();

    // Touch listeners of nodes on the stage, front-most first (used by dispatch).
    void registerTouchNode(Node* node);
    void unregisterTouchNode(Node* node);

private:
    Stage() = default;
    // What has a first value to go back to (settings, counters, queued input, the touch
    // being followed), with those values; reset() puts back a default-constructed one.
    struct State {
        Size defaultFrame{960, 640};
        Rect safeInsets;
        float contentScale = 1.0f;
        float interval = 1.0f / 60.0f;
        bool paused = false, loopRunning = true;
        std::deque<TouchEvent> pendingTouches;
        bool backPending = false;
        long frames = 0;
        double elapsed = 0;
        std::vector<Node*> touchNodes;
        Node* claimed = nullptr;
        Touch activeTouch;
        bool changedSinceDrawn = true;  // what the scene shows differs from what was drawn
        long framesChanged = 0;
        long lastChangedFrame = -1;  // the frame that last marked a change
    };
    State state;
    std::unique_ptr<View> glView;
    RefPtr<Scene> current, next;
    Scheduler timers;
    ActionRunner runner;
    TextureCache textureCache;
    SpriteFrameCache frameCache;
    std::map<int, std::function<void(Scene*)>> sceneEnterListeners;
    int lastListenerId = 0;

    void swapScene();
    void dispatch(const TouchEvent& event);
};

}  // namespace eng
