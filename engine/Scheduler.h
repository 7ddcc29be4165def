#pragma once
// Timers ("selectors") keyed by target and name. Time is handed in by the
// stage; nothing here reads a clock.
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/NodeWork.h"

namespace eng {

class Scheduler {
public:
    Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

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
    // Removes every timer of TARGET at once.
    void unscheduleAll(const void* target);
    // True while KEY is scheduled on TARGET.
    bool isScheduled(const void* target, const std::string& key) const;

    // Marks the start of a frame: timers scheduled from now on start counting next frame.
    void beginFrame() { timers.beginFrame(); }
    // Advances every timer by DT seconds, firing due ones in scheduling order,
    // each at most once per call. Timers scheduled during this frame wait for the next,
    // so a timer always fires a whole interval after it was scheduled.
    void update(double dt);

    // Drops every timer (a fresh session).
    void clear();
    // Number of live timers (for tests and the tree dump).
    size_t size() const { return timers.size(); }

private:
    // In scheduling order; a node links its own timers.
    NodeWork<Timer, std::unique_ptr<Timer>, &Node::firstTimer> timers;

    void add(const void* target, Node* node, const std::string& key, TimerFn fn, float interval,
             bool once);
    Timer* find(const void* target, const std::string& key) const;
    Timer* findOn(const Node* node, const std::string& key) const;
    // Takes T out and lets it go.
    void remove(Timer* t);
    // The node's timers (Node::unschedule, unscheduleAll and isScheduled).
    void unscheduleOn(Node* node, const std::string& key);
    void unscheduleAllOn(Node* node);
    friend class Node;
};

}  // namespace eng
