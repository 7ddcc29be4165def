#pragma once
// Timers ("selectors") keyed by target and name. Time is handed in by the
// stage; nothing here reads a clock.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/TargetIndex.h"

namespace eng {

class Node;

// Called with the time since the timer last fired, in seconds.
using TimerFn = std::function<void(float dt)>;

class Scheduler {
public:
    // Schedules KEY on a plain (non-node) TARGET every INTERVAL seconds (0 = every
    // frame), counting from now. A key already scheduled on that target gets the new
    // callback and interval and keeps its place in the firing order. Nodes schedule
    // through Node::schedule, whose timers count only while the node is on the stage.
    void schedule(const void* target, const std::string& key, TimerFn fn, float interval);
    // As schedule, but the timer fires once, DELAY seconds on, and is gone before FN
    // runs (so FN may schedule KEY again).
    void scheduleOnce(const void* target, const std::string& key, TimerFn fn, float delay);
    // Removes one timer; safe from inside any timer, unknown keys are ignored.
    void unschedule(const void* target, const std::string& key);
    // Removes every timer of TARGET at once; their entries leave with the next sweep.
    void unscheduleAll(const void* target);
    bool isScheduled(const void* target, const std::string& key) const;

    // Marks the start of a frame: timers scheduled from now on start counting next frame.
    void beginFrame() { ++frame; }
    // Advances every timer by DT seconds, firing due ones in scheduling order,
    // each at most once per call. Timers scheduled during this frame wait for the next,
    // so a timer always fires a whole interval after it was scheduled.
    void update(double dt);

    // Drops every timer (a fresh session).
    void clear();
    // Number of live timers (for tests and the tree dump).
    size_t size() const;

private:
    struct Timer {
        const void* target;
        std::string key;
        TimerFn fn;
        double interval;
        double elapsed = 0.0;
        // A node's timers count only while the node is on the stage.
        bool isNode;
        unsigned long born;
        uint64_t stamp;
        bool dead = false;
        bool once = false;
    };
    unsigned long frame = 0;
    std::vector<Timer> timers;
    TargetIndex index;
    // Timers still in the list that no longer run.
    size_t garbage = 0;
    bool updating = false;

    void add(const void* target, const std::string& key, TimerFn fn, float interval, bool isNode,
             bool once = false);
    bool gone(const Timer& t) const { return t.dead || index.isDropped(t.target, t.stamp); }
    bool counting(const Timer& t) const;
    void finish(Timer& t);
    Timer* find(const void* target, const std::string& key);
    const Timer* find(const void* target, const std::string& key) const;
    // Removes the timers that no longer run, keeping the order of the others.
    void sweep();
    // Sweeps outside a frame once the dead make up half the list.
    void sweepIfCrowded();
    friend class Node;
};

}  // namespace eng
