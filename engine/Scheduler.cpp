#include "engine/Scheduler.h"

#include <algorithm>

namespace eng {
namespace {

// Frame steps are sums of 1/60 in doubles; a timer due "now" may sit a hair
// under its interval. This slack keeps it from firing a frame late.
constexpr double kSlack = 1e-6;

}  // namespace

void Scheduler::schedule(const void* target, const std::string& key, TimerFn fn, float interval) {
    add(target, key, std::move(fn), interval, false, true);
}

void Scheduler::scheduleOnce(const void* target, const std::string& key, TimerFn fn, float delay) {
    add(target, key, std::move(fn), delay, false, true, true);
}

void Scheduler::add(const void* target, const std::string& key, TimerFn fn, float interval,
                    bool isNode, bool running, bool once) {
    if (Timer* t = find(target, key)) {
        t->interval = interval;
        t->fn = std::move(fn);
        t->once = once;
        return;
    }
    Timer timer{target, key, std::move(fn), interval, 0.0, isNode, running, frame};
    timer.once = once;
    timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    if (Timer* t = find(target, key)) t->dead = true;
    if (!updating) compact();
}

void Scheduler::unscheduleAll(const void* target) {
    for (Timer& t : timers)
        if (t.target == target) t.dead = true;
    if (!updating) compact();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

void Scheduler::setNodeRunning(const Node* node, bool running) {
    for (Timer& t : timers)
        if (t.target == node && t.isNode) t.running = running;
}

size_t Scheduler::size() const {
    return std::count_if(timers.begin(), timers.end(), [](const Timer& t) { return !t.dead; });
}

void Scheduler::update(double dt) {
    bool outer = !updating;
    updating = true;
    size_t count = timers.size();
    for (size_t i = 0; i < count; ++i) {
        if (timers[i].dead || !timers[i].running || timers[i].born == frame) continue;
        Timer& t = timers[i];
        t.elapsed += dt;
        if (t.elapsed + kSlack < t.interval) continue;
        float passed = static_cast<float>(t.interval > 0 ? t.interval : t.elapsed);
        t.elapsed = t.interval > 0 ? std::max(0.0, t.elapsed - t.interval) : 0.0;
        // Copy: the callback may reschedule or remove timers, which moves the vector.
        TimerFn fn = t.fn;
        // A one-shot is gone before it acts, as "unschedule myself, then act" was.
        if (t.once) t.dead = true;
        fn(passed);
    }
    if (outer) {
        updating = false;
        compact();
    }
}

Scheduler::Timer* Scheduler::find(const void* target, const std::string& key) {
    for (Timer& t : timers)
        if (!t.dead && t.target == target && t.key == key) return &t;
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const void* target, const std::string& key) const {
    for (const Timer& t : timers)
        if (!t.dead && t.target == target && t.key == key) return &t;
    return nullptr;
}

void Scheduler::compact() {
    timers.erase(
        std::remove_if(timers.begin(), timers.end(), [](const Timer& t) { return t.dead; }),
        timers.end());
}

}  // namespace eng
