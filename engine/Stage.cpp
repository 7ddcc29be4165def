#include "engine/Stage.h"

#include <algorithm>
#include <limits>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace eng {

Stage& Stage::instance() {
    static Stage* stage = new Stage();  // lives to process exit; nodes may outlive statics
    return *stage;
}

void markShownChanged() { Stage::instance().markShownChanged(); }

void Stage::setView(std::unique_ptr<View> v) {
    glView = std::move(v);
    markShownChanged();
}

void Stage::setContentScaleFactor(float f) {
    state.contentScale = f;
    // The asset tier is derived from the scale, so the two must change together.
    setAssetTier(tierForScale(f));
}

Size Stage::visibleSize() const { return glView ? glView->visibleSize() : winSize(); }

Vec2 Stage::visibleOrigin() const { return glView ? glView->visibleOrigin() : Vec2{0, 0}; }

Size Stage::winSize() const { return glView ? glView->designSize() : Size{480, 320}; }

void Stage::runWithScene(Scene* scene) { replaceScene(scene); }

void Stage::replaceScene(Scene* scene) {
    assert(scene && "replaceScene(nullptr): the scene failed to build");
    // Of several requests before the next swap, the last one wins.
    if (scene) next = scene;
}

void Stage::swapScene() {
    RefPtr<Scene> incoming = next;
    // Emptied before any callback runs, so a replaceScene() made during the exit, a listener or
    // onEnter() is kept for the next frame.
    next = RefPtr<Scene>();
    if (current) {
        current->onExit();
        current->cleanup();
    }
    current = incoming;
    markShownChanged();
    // A copy: a listener may add or remove listeners while it runs.
    auto listeners = sceneEnterListeners;
    // Listeners see the new scene before its onEnter(), when the old one has already been cleaned
    // up.
    for (auto& [id, listener] : listeners) listener(current.get());
    current->onEnter();
}

int Stage::addSceneEnterListener(std::function<void(Scene*)> listener) {
    sceneEnterListeners[++lastListenerId] = std::move(listener);
    return lastListenerId;
}

void Stage::removeSceneEnterListener(int id) { sceneEnterListeners.erase(id); }

void Stage::frame(double dt, Renderer* renderer) {
    if (!state.loopRunning) return;
    dt = std::clamp(dt, 0.0, kMaxFrameStep);
    // A scene entering now counts this frame; what is started from here on
    // (touches, call-backs) starts counting on the next one.
    if (next) swapScene();
    // Timers are stamped with the frame number and skipped while it is current, so this has to
    // come after the swap and before the touches.
    timers.beginFrame();
    runner.beginFrame();
    while (!state.pendingTouches.empty()) {
        TouchEvent e = state.pendingTouches.front();
        state.pendingTouches.pop_front();
        dispatch(e);
    }
    if (state.backPending) {
        state.backPending = false;
        // Skipped when a scene change is already waiting. The temporary RefPtr keeps the scene
        // alive while its own handler runs.
        if (current && !next) RefPtr<Scene>(current)->back();
    }
    // Pausing stops actions and timers only; touches, the back key, drawing and state.elapsed go
    // on.
    if (!state.paused) {
        runner.update(dt);
        timers.update(dt);
    }
    if (renderer) drawScene(*renderer);
    // Comes after drawing, so an object made during this frame and retained by nobody still lives
    // until here.
    drainReleasePool();
    ++state.frames;
    state.elapsed += dt;
}

bool Stage::interrupt() {
    if (state.paused || !current || next || !current->pausesOnInterruption()) return false;
    return RefPtr<Scene>(current)->back();
}

bool Stage::drawScene(Renderer& renderer) {
    if (!glView || !current) return false;
    renderer.beginFrame(*glView);
    current->visit(renderer, Affine{});
    renderer.endFrame();
    state.changedSinceDrawn = false;
    return true;
}

void Stage::registerTouchNode(Node* node) {
    if (std::find(state.touchNodes.begin(), state.touchNodes.end(), node) == state.touchNodes.end())
        state.touchNodes.push_back(node);
}

void Stage::unregisterTouchNode(Node* node) {
    state.touchNodes.erase(std::remove(state.touchNodes.begin(), state.touchNodes.end(), node),
                           state.touchNodes.end());
    // The claim is a bare pointer, so it must not outlast the node's registration.
    if (state.claimed == node) state.claimed = nullptr;
}

namespace {

// Collects the nodes of the tree whose touch listener is live, front-most first
// (the reverse of the drawing order).
void listenersFrontToBack(Node* node, std::vector<Node*>& out) {
    // Relies on the children being ordered by z. For z values -1, 0 and 2 the result is 2, 0, the
    // node itself, then -1.
    const std::vector<Node*>& all = node->children();
    size_t behind = 0;
    while (behind < all.size() && all[behind]->z() < 0) ++behind;
    for (size_t i = all.size(); i > behind; --i) listenersFrontToBack(all[i - 1], out);
    if (node->touchHandlers() && node->isRunning()) out.push_back(node);
    for (size_t i = behind; i > 0; --i) listenersFrontToBack(all[i - 1], out);
}

}  // namespace

void Stage::dispatch(const TouchEvent& e) {
    Vec2 p = glView ? glView->pixelToDesign(e.pixel) : e.pixel;
    if (e.phase == TouchPhase::Began) {
        if (state.claimed || !current) return;
        state.activeTouch = Touch{p, p, p};
        if (state.touchNodes.empty()) return;
        std::vector<Node*> ranked;
        listenersFrontToBack(current.get(), ranked);
        for (Node* n : ranked) n->retain();
        // A touch on a picture goes to it, front to back as ever; one beside every picture
        // goes to the target whose touch area holds it with the nearest centre.
        Node* nearest = nullptr;
        float nearestReach = std::numeric_limits<float>::infinity();
        auto offer = [this](Node* n) {
            const TouchHandlers* h = n->touchHandlers();
            if (state.claimed || !h || !h->began || !n->isRunning()) return;
            // A copy: the handler may replace or clear its own node's handlers.
            auto began = h->began;
            if (began(state.activeTouch) && n->touchHandlers()) state.claimed = n;
        };
        for (Node* n : ranked) {
            const TouchHandlers* h = n->touchHandlers();
            float reach = h && h->reach && n->isRunning() ? h->reach(state.activeTouch) : 0;
            if (reach == 0) {
                offer(n);
            } else if (reach < nearestReach) {
                nearest = n;
                nearestReach = reach;
            }
        }
        if (nearest) offer(nearest);
        for (Node* n : ranked) n->release();
        return;
    }
    if (!state.claimed) return;
    state.activeTouch.previous = state.activeTouch.location;
    state.activeTouch.location = p;
    Node* n = state.claimed;
    if (!n->touchHandlers()) {
        state.claimed = nullptr;
        return;
    }
    n->retain();
    TouchHandlers h = *n->touchHandlers();
    if (e.phase == TouchPhase::Moved) {
        if (h.moved) h.moved(state.activeTouch);
    } else {
        state.claimed = nullptr;
        auto& fn = e.phase == TouchPhase::Ended ? h.ended : h.cancelled;
        if (fn) fn(state.activeTouch);
    }
    n->release();
}

void Stage::reset() {
    if (current) {
        current->onExit();
        current->cleanup();
    }
    current = RefPtr<Scene>();
    next = RefPtr<Scene>();
    // Drained once the scenes are let go and before the caches are emptied, so pending releases
    // are done by then.
    drainReleasePool();
    textureCache.removeAll();
    frameCache.removeAll();
    forgetLoggedOnce();
    glView.reset();
    timers.clear();
    runner.clear();
    state = State{};
    // The file lookup's tier follows the scale back to its first value.
    setAssetTier(tierForScale(state.contentScale));
}

}  // namespace eng
