#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/ObjectMemory.h"

namespace eng {
namespace {

// Frame steps are sums of 1/60 in doubles; a timer due "now" may sit a hair
// under its interval. This slack keeps it from firing a frame late.
constexpr double kSlack = 1e-6;
// The list is swept outside a frame once its empty places outnumber the
// timers this many times.
constexpr size_t kCrowded = 8;

}  // namespace

// Kept in the object memory: timers come and go with the nodes that own them.
struct Scheduler::Timer {
    const void* target;
    // The node whose timer this is (it counts only while the node is on the
    // stage), or nullptr for a plain target.
    Node* node;
    std::string key;
    TimerFn fn;
    double interval;
    double elapsed;
    unsigned long born;
    // Its place in the list.
    size_t slot;
    bool once;
    Timer* prevOnNode = nullptr;
    Timer* nextOnNode = nullptr;

    static void* operator new(std::size_t bytes) { return allocObject(bytes); }
    static void operator delete(void* storage, std::size_t bytes) noexcept {
        freeObject(storage, bytes);
    }
};

void Scheduler::schedule(const void* target, const std::string& key, TimerFn fn, float interval) {
    add(target, nullptr, key, std::move(fn), interval, false);
}

void Scheduler::scheduleOnce(const void* target, const std::string& key, TimerFn fn, float delay) {
    add(target, nullptr, key, std::move(fn), delay, true);
}

void Scheduler::add(const void* target, Node* node, const std::string& key, TimerFn fn,
                    float interval, bool once) {
    if (Timer* t = node ? findOn(node, key) : find(target, key)) {
        t->interval = interval;
        t->fn = std::move(fn);
        t->once = once;
        return;
    }
    Timer* t =
        new Timer{target, node, key, std::move(fn), interval, 0.0, frame, timers.size(), once};
    timers.push_back(t);
    if (node) {
        t->nextOnNode = node->firstTimer;
        if (node->firstTimer) node->firstTimer->prevOnNode = t;
        node->firstTimer = t;
    }
}

Scheduler::Timer* Scheduler::take(Timer* t) {
    timers[t->slot] = nullptr;
    ++garbage;
    if (t->node) {
        if (t->prevOnNode)
            t->prevOnNode->nextOnNode = t->nextOnNode;
        else
            t->node->firstTimer = t->nextOnNode;
        if (t->nextOnNode) t->nextOnNode->prevOnNode = t->prevOnNode;
    }
    return t;
}

void Scheduler::remove(Timer* t) {
    // Let go last: the callback's captures may end nodes and so remove more timers.
    delete take(t);
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    if (Timer* t = find(target, key)) remove(t);
    sweepIfCrowded();
}

void Scheduler::unscheduleAll(const void* target) {
    // All are taken out before any is let go, which could change the list.
    std::vector<Timer*> taken;
    for (Timer* t : timers)
        if (t && t->target == target) taken.push_back(take(t));
    for (Timer* t : taken) delete t;
    sweepIfCrowded();
}

void Scheduler::unscheduleOn(Node* node, const std::string& key) {
    if (Timer* t = findOn(node, key)) remove(t);
    sweepIfCrowded();
}

void Scheduler::unscheduleAllOn(Node* node) {
    while (node->firstTimer) remove(node->firstTimer);
    sweepIfCrowded();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

void Scheduler::clear() {
    // Unlinked from their nodes first, then let go, as a callback let go may end a node.
    std::vector<Timer*> old;
    old.swap(timers);
    garbage = 0;
    for (Timer* t : old)
        if (t && t->node) t->node->firstTimer = nullptr;
    for (Timer* t : old) delete t;
}

void Scheduler::update(double dt) {
    bool outer = !updating;
    updating = true;
    size_t count = timers.size();
    for (size_t i = 0; i < count; ++i) {
        Timer* t = timers[i];
        // A node's timers count only while it is on the stage.
        if (!t || t->born == frame || (t->node && !t->node->isRunning())) continue;
        t->elapsed += dt;
        if (t->elapsed + kSlack < t->interval) continue;
        float passed = static_cast<float>(t->interval > 0 ? t->interval : t->elapsed);
        t->elapsed = t->interval > 0 ? std::max(0.0, t->elapsed - t->interval) : 0.0;
        // Copy: the callback may reschedule or remove this very timer.
        TimerFn fn = t->fn;
        // A one-shot is gone before it acts, as "unschedule myself, then act" was.
        if (t->once) remove(t);
        fn(passed);
    }
    if (outer) {
        updating = false;
        sweep();
    }
}

Scheduler::Timer* Scheduler::find(const void* target, const std::string& key) const {
    for (Timer* t : timers)
        if (t && t->target == target && t->key == key) return t;
    return nullptr;
}

Scheduler::Timer* Scheduler::findOn(const Node* node, const std::string& key) const {
    for (Timer* t = node->firstTimer; t; t = t->nextOnNode)
        if (t->key == key) return t;
    return nullptr;
}

void Scheduler::sweep() {
    if (garbage == 0) return;
    size_t kept = 0;
    for (Timer* t : timers) {
        if (!t) continue;
        t->slot = kept;
        timers[kept++] = t;
    }
    timers.resize(kept);
    garbage = 0;
}

void Scheduler::sweepIfCrowded() {
    // As the action runner's: a big scene leaving drops its timers without
    // first moving most of them.
    size_t live = timers.size() - garbage;
    if (!updating && garbage > kCrowded * live + 64) sweep();
}

}  // namespace eng
