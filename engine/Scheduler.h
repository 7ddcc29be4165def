#pragma once
// Timers ("selectors") keyed by target and name. Time is handed in by the
// stage; nothing here reads a clock.
#include <functional>
#include <string>
#include <vector>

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
    // Removes every timer of TARGET.
    void unscheduleAll(const void* target);
    bool isScheduled(const void* target, const std::string& key) const;

    // Marks the start of a frame: timers scheduled from now on start counting next frame.
    void beginFrame() { ++frame; }
    // Advances every timer by DT seconds, firing due ones in scheduling order,
    // each at most once per call. Timers scheduled during this frame wait for the next,
    // so a timer always fires a whole interval after it was scheduled.
    void update(double dt);

    // The stage tells node timers whether their node is on the stage.
    void setNodeRunning(const Node* node, bool running);

    // Drops every timer (a fresh session).
    void clear() { timers.clear(); }
    // Number of live timers (for tests and the tree dump).
    size_t size() const;

private:
    struct Timer {
        const void* target;
        std::string key;
        TimerFn fn;
        double interval;
        double elapsed = 0.0;
        bool isNode;
        bool running;
        unsigned long born;
        bool dead = false;
        bool once = false;
    };
    unsigned long frame = 0;
    std::vector<Timer> timers;
    bool updating = false;

    void add(const void* target, const std::string& key, TimerFn fn, float interval, bool isNode,
             bool running, bool once = false);
    Timer* find(const void* target, const std::string& key);
    const Timer* find(const void* target, const std::string& key) const;
    void compact();
    friend class Node;
};

}  // namespace eng
