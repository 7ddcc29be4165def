#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/ObjectMemory.h"

namespace eng {
namespace {

// Frame steps are sums of 1/60 in doubles; a timer due "now" may sit a hair
// under its interval. This slack keeps it from firing a frame late.
constexpr double kSlack = 1e-6;

}  // namespace

// Kept in the object memory: timers come and go with the nodes that own them.
struct Timer : NodeWorkLinks<Timer> {
    const void* target;
    std::string key;
    TimerFn fn;
    double interval;
    double elapsed;
    bool once;

    static void* operator new(std::size_t bytes) { return allocObject(bytes); }
    static void operator delete(void* storage, std::size_t bytes) noexcept {
        freeObject(storage, bytes);
    }
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

void Scheduler::clear() { timers.clear(); }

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
    timers.add(
        std::unique_ptr<Timer>(new Timer{{}, target, key, std::move(fn), interval, 0.0, once}),
        node);
}

void Scheduler::remove(Timer* t) {
    // Let go last: the callback's captures may end nodes and so remove more timers.
    std::unique_ptr<Timer> taken = timers.take(t);
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    if (Timer* t = find(target, key)) remove(t);
    timers.sweepIfCrowded();
}

void Scheduler::unscheduleAll(const void* target) {
    std::vector<std::unique_ptr<Timer>> taken =
        timers.takeAll([target](const Timer& t) { return t.target == target; });
    for (std::unique_ptr<Timer>& t : taken) t.reset();
    timers.sweepIfCrowded();
}

void Scheduler::unscheduleOn(Node* node, const std::string& key) {
    if (Timer* t = findOn(node, key)) remove(t);
    timers.sweepIfCrowded();
}

void Scheduler::unscheduleAllOn(Node* node) { timers.dropAllOn(node, /*letGo=*/true); }

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

void Scheduler::update(double dt) {
    timers.run([this, dt](Timer& t, Node*) {
        t.elapsed += dt;
        if (t.elapsed + kSlack < t.interval) return false;
        float passed = static_cast<float>(t.interval > 0 ? t.interval : t.elapsed);
        t.elapsed = t.interval > 0 ? std::max(0.0, t.elapsed - t.interval) : 0.0;
        // Copy: the callback may reschedule or remove this very timer.
        TimerFn fn = t.fn;
        // A one-shot is gone before it acts, as "unschedule myself, then act" was.
        if (t.once) remove(&t);
        fn(passed);
        // Done or not, a timer leaves only by being removed.
        return false;
    });
}

Timer* Scheduler::find(const void* target, const std::string& key) const {
    return timers.find([&](const Timer& t) { return t.target == target && t.key == key; });
}

Timer* Scheduler::findOn(const Node* node, const std::string& key) const {
    return timers.findOn(node, [&](const Timer& t) { return t.key == key; });
}

}  // namespace eng
