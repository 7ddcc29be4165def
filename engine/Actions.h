#pragma once
// Timed actions. Each advances by the frame's step while its node is on the
// stage; leftover time of a finished step carries into the next one of a
// sequence, so timing is exact to the frame.
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/NodeWork.h"
#include "engine/Ref.h"
#include "engine/Texture.h"

namespace eng {

// While it runs, the action runner keeps the action's place in its list and its
// neighbours among its node's running actions on the action itself, so that
// stopping one action or every action of a node needs no search.
class Action : public Ref, public NodeWorkLinks<Action> {
public:
    // Binds the action to TARGET and resets its clock.
    virtual void start(Node* target);
    // Advances by DT seconds; returns true once finished, with DT reduced to the
    // time left over after the finish.
    virtual bool step(double& dt) = 0;
    // A fresh copy for a repeat or a second run.
    virtual Action* clone() const = 0;
    Node* target() const { return node; }
    bool init() { return true; }

protected:
    Node* node = nullptr;
};

// An action with a duration in seconds; subclasses implement update(fraction).
class TimedAction : public Action {
public:
    void start(Node* target) override;
    bool step(double& dt) override;
    double duration() const { return length; }
    // FRACTION runs 0 to 1 over the duration.
    virtual void update(float fraction) = 0;

protected:
    double length = 0;
    double elapsed = 0;
    bool first = true;
};

// What a tween moves: the value it reads from its node as it starts and writes
// on every step (Value), and the value its create function is given (Param).
struct TweenPosition {
    using Value = Vec2;
    using Param = Vec2;
    static Value read(const Node& node) { return node.position(); }
    static void write(Node& node, Value v) { node.setPosition(v); }
};
// In degrees.
struct TweenRotation {
    using Value = float;
    using Param = float;
    static Value read(const Node& node) { return node.rotation(); }
    static void write(Node& node, Value v) { node.setRotation(v); }
};
// From 0 to 255, moved as a float and rounded to the nearest on every step.
struct TweenOpacity {
    using Value = float;
    using Param = uint8_t;
    static Value read(const Node& node) { return node.opacity(); }
    static void write(Node& node, Value v) {
        node.setOpacity(static_cast<uint8_t>(std::lround(v)));
    }
};

// How a tween's end is given: the value to reach, or the change from where it starts.
enum class TweenEnd { To, By };

// Moves PROPERTY of its node in a straight line over the duration, from where it
// is as the tween starts to the end it was given.
template <class Property, TweenEnd End>
class Tween : public TimedAction {
public:
    using Param = typename Property::Param;
    // Reaches (or changes by) GIVEN over SECONDS.
    static Tween* create(float seconds, Param given) { return eng::create<Tween>(seconds, given); }
    // Sets the duration in seconds and the end; never fails.
    bool init(float seconds, Param end) {
        length = seconds;
        given = end;
        return true;
    }
    void start(Node* target) override {
        TimedAction::start(target);
        from = Property::read(*target);
        if constexpr (End == TweenEnd::To)
            change = Value(given) - from;
        else
            change = Value(given);
    }
    void update(float f) override { Property::write(*node, from + change * f); }
    Action* clone() const override { return create(static_cast<float>(length), given); }

private:
    using Value = typename Property::Value;
    Param given{};
    Value from{}, change{};
};

using MoveTo = Tween<TweenPosition, TweenEnd::To>;
using MoveBy = Tween<TweenPosition, TweenEnd::By>;
using RotateTo = Tween<TweenRotation, TweenEnd::To>;
using FadeTo = Tween<TweenOpacity, TweenEnd::To>;

// Fades to opacity 255 / 0.
FadeTo* fadeIn(float seconds);
FadeTo* fadeOut(float seconds);

class Delay : public TimedAction {
public:
    static Delay* create(float seconds) { return eng::create<Delay>(seconds); }
    bool init(float seconds);
    void update(float) override {}
    Action* clone() const override { return create(static_cast<float>(length)); }
};

// Shows FRAMES on a sprite in turn, DELAY seconds each, once.
class Animate : public TimedAction {
public:
    static Animate* create(const std::vector<SpriteFrame*>& frames, float delay) {
        return eng::create<Animate>(frames, delay);
    }
    bool init(const std::vector<SpriteFrame*>& frames, float delay);
    void update(float f) override;
    Action* clone() const override;

private:
    std::vector<RefPtr<SpriteFrame>> frames;
    float perFrame = 0;
    int shown = -1;
};

class Sequence : public Action {
public:
    static Sequence* create(std::initializer_list<Action*> steps) {
        return eng::create<Sequence>(std::vector<Action*>(steps));
    }
    static Sequence* create(const std::vector<Action*>& steps) {
        return eng::create<Sequence>(steps);
    }
    bool init(const std::vector<Action*>& steps);
    void start(Node* target) override;
    bool step(double& dt) override;
    Action* clone() const override;

private:
    std::vector<RefPtr<Action>, ObjectAllocator<RefPtr<Action>>> steps;
    size_t current = 0;
};

// Runs INNER again and again; never finishes.
class RepeatForever : public Action {
public:
    static RepeatForever* create(Action* inner) { return eng::create<RepeatForever>(inner); }
    bool init(Action* inner);
    void start(Node* target) override;
    bool step(double& dt) override;
    Action* clone() const override { return create(inner->clone()); }

private:
    RefPtr<Action> inner;
};

// Overshoots a little past the end and settles back (back-out easing).
class EaseBackOut : public TimedAction {
public:
    static EaseBackOut* create(TimedAction* inner) { return eng::create<EaseBackOut>(inner); }
    bool init(TimedAction* inner);
    void start(Node* target) override;
    void update(float f) override;
    Action* clone() const override;

private:
    RefPtr<TimedAction> inner;
};

// Calls a function once, taking no time.
class CallFunc : public Action {
public:
    static CallFunc* create(std::function<void()> fn) { return eng::create<CallFunc>(fn); }
    bool init(std::function<void()> fn);
    bool step(double& dt) override;
    Action* clone() const override { return create(fn); }

private:
    std::function<void()> fn;
};

// Calls a function with the action's node, once.
class CallFuncN : public Action {
public:
    static CallFuncN* create(std::function<void(Node*)> fn) { return eng::create<CallFuncN>(fn); }
    bool init(std::function<void(Node*)> fn);
    bool step(double& dt) override;
    Action* clone() const override { return create(fn); }

private:
    std::function<void(Node*)> fn;
};

// Runs every action of every node; the stage owns one.
class ActionRunner {
public:
    // Starts ACTION on TARGET; an action already running stops where it ran first.
    void add(Action* action, Node* target);
    // Stops ACTION; one that is not running is ignored.
    void remove(Action* action);
    // Stops every action of TARGET at once, letting go of them at once unless a
    // frame is stepping actions; their entries leave with the next sweep.
    void removeAllFor(Node* target);
    // Number of actions running on TARGET.
    size_t countFor(const Node* target) const { return actions.countOn(target); }
    // Drops every action (a fresh session).
    void clear() { actions.clear(); }
    // Marks the start of a frame: actions started from now on first advance next frame.
    void beginFrame() { actions.beginFrame(); }
    // Advances the actions of nodes on the stage, in the order they were started.
    void update(double dt);
    // Number of running actions.
    size_t size() const { return actions.size(); }

private:
    // In the order they were started; a node links its own.
    NodeWork<Action, RefPtr<Action>, &Node::firstAction> actions;
};

}  // namespace eng
