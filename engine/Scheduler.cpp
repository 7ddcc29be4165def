#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Node.h"

namespace eng {
namespace {

// Frame steps are sums of 1/60 in doubles; a timer due "now" may sit a hair
// under its interval. This slack keeps it from firing a frame late.
constexpr double kSlack = 1e-6;

}  // namespace

void Scheduler::schedule(const void* target, const std::string& key, TimerFn fn, float interval) {
    add(target, key, std::move(fn), interval, false);
}

void Scheduler::scheduleOnce(const void* target, const std::string& key, TimerFn fn, float delay) {
    add(target, key, std::move(fn), delay, false, true);
}

void Scheduler::add(const void* target, const std::string& key, TimerFn fn, float interval,
                    bool isNode, bool once) {
    if (Timer* t = find(target, key)) {
        t->interval = interval;
        t->fn = std::move(fn);
        t->once = once;
        return;
    }
    Timer timer{target, key, std::move(fn), interval, 0.0, isNode, frame, index.next()};
    timer.once = once;
    timers.push_back(std::move(timer));
}

void Scheduler::finish(Timer& t) {
    if (gone(t)) return;
    t.dead = true;
    ++garbage;
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    if (Timer* t = find(target, key)) finish(*t);
    sweepIfCrowded();
}

void Scheduler::unscheduleAll(const void* target) {
    index.dropAll(target);
    sweepIfCrowded();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

void Scheduler::clear() {
    timers.clear();
    index.swept();
    garbage = 0;
}

size_t Scheduler::size() const {
    return std::count_if(timers.begin(), timers.end(), [&](const Timer& t) { return !gone(t); });
}

bool Scheduler::counting(const Timer& t) const {
    // A live node timer's node is alive: a node drops its timers as it dies.
    return !t.isNode || static_cast<const Node*>(t.target)->isRunning();
}

void Scheduler::update(double dt) {
    bool outer = !updating;
    updating = true;
    size_t count = timers.size();
    for (size_t i = 0; i < count; ++i) {
        if (gone(timers[i]) || timers[i].born == frame || !counting(timers[i])) continue;
        Timer& t = timers[i];
        t.elapsed += dt;
        if (t.elapsed + kSlack < t.interval) continue;
        float passed = static_cast<float>(t.interval > 0 ? t.interval : t.elapsed);
        t.elapsed = t.interval > 0 ? std::max(0.0, t.elapsed - t.interval) : 0.0;
        // Copy: the callback may reschedule or remove timers, which moves the vector.
        TimerFn fn = t.fn;
        // A one-shot is gone before it acts, as "unschedule myself, then act" was.
        if (t.once) finish(t);
        fn(passed);
    }
    if (outer) {
        updating = false;
        sweep();
    }
}

Scheduler::Timer* Scheduler::find(const void* target, const std::string& key) {
    for (Timer& t : timers)
        if (t.target == target && t.key == key && !gone(t)) return &t;
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const void* target, const std::string& key) const {
    for (const Timer& t : timers)
        if (t.target == target && t.key == key && !gone(t)) return &t;
    return nullptr;
}

void Scheduler::sweep() {
    if (garbage > 0 || index.droppedTargets() > 0)
        std::erase_if(timers, [this](const Timer& t) { return gone(t); });
    index.swept();
    garbage = 0;
}

void Scheduler::sweepIfCrowded() {
    if (!updating && garbage + index.droppedTargets() > timers.size() / 2 + 64) sweep();
}

}  // namespace eng
