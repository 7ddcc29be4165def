#include "engine/Actions.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace eng {
namespace {

// Same reasoning as the scheduler's: frame steps summed in doubles may fall a
// hair short of a duration that is due on this frame.
constexpr double kSlack = 1e-6;

}  // namespace

void Action::start(Node* target) { node = target; }

void TimedAction::start(Node* target) {
    Action::start(target);
    elapsed = 0;
}

bool TimedAction::step(double& dt) {
    elapsed += dt;
    if (elapsed + kSlack >= length) {
        dt = std::max(0.0, elapsed - length);
        update(1.0f);
        return true;
    }
    dt = 0;
    update(static_cast<float>(elapsed / length));
    return false;
}

FadeTo* fadeIn(float seconds) { return FadeTo::create(seconds, 255); }
FadeTo* fadeOut(float seconds) { return FadeTo::create(seconds, 0); }

bool Delay::init(float seconds) {
    length = seconds;
    return true;
}

bool Animate::init(const std::vector<SpriteFrame*>& list, float delay) {
    for (SpriteFrame* f : list) frames.emplace_back(f);
    perFrame = delay;
    length = delay * static_cast<double>(list.size());
    return true;
}

void Animate::update(float f) {
    if (frames.empty()) return;
    int n = static_cast<int>(frames.size());
    int index = std::min(n - 1, static_cast<int>(f * n));
    if (index == shown) return;
    shown = index;
    if (auto* sprite = dynamic_cast<Sprite*>(node)) sprite->setFrame(frames[index].get());
}

Action* Animate::clone() const {
    std::vector<SpriteFrame*> list;
    for (const auto& f : frames) list.push_back(f.get());
    return create(list, perFrame);
}

bool Sequence::init(const std::vector<Action*>& list) {
    steps.reserve(list.size());
    for (Action* a : list) {
        assert(a && "Sequence: a step failed to create");
        if (a) steps.emplace_back(a);
    }
    return true;
}

void Sequence::start(Node* target) {
    Action::start(target);
    current = 0;
    if (!steps.empty()) steps[0]->start(target);
}

bool Sequence::step(double& dt) {
    while (current < steps.size()) {
        if (!steps[current]->step(dt)) return false;
        if (++current < steps.size()) steps[current]->start(node);
    }
    return true;
}

Action* Sequence::clone() const {
    std::vector<Action*> list;
    for (const auto& s : steps) list.push_back(s->clone());
    return create(list);
}

bool RepeatForever::init(Action* a) {
    inner = a;
    return a != nullptr;
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    inner->start(target);
}

bool RepeatForever::step(double& dt) {
    double before = dt;
    while (inner->step(dt)) {
        inner->start(node);
        // An inner action that takes no time runs once a frame, not forever.
        if (dt <= 0 || dt >= before) break;
        before = dt;
    }
    dt = 0;
    return false;
}

bool EaseBackOut::init(TimedAction* a) {
    inner = a;
    length = a ? a->duration() : 0;
    return a != nullptr;
}

void EaseBackOut::start(Node* target) {
    TimedAction::start(target);
    inner->start(target);
}

void EaseBackOut::update(float f) {
    const float s = 1.70158f;
    float t = f - 1;
    inner->update(t * t * ((s + 1) * t + s) + 1);
}

Action* EaseBackOut::clone() const { return create(static_cast<TimedAction*>(inner->clone())); }

bool CallFunc::init(std::function<void()> f) {
    fn = std::move(f);
    return true;
}
bool CallFunc::step(double&) {
    if (fn) fn();
    return true;
}

bool CallFuncN::init(std::function<void(Node*)> f) {
    fn = std::move(f);
    return true;
}
bool CallFuncN::step(double&) {
    if (fn) fn(node);
    return true;
}

void ActionRunner::add(Action* action, Node* target) {
    // Its place so far keeps it until the sweep; the new one runs it.
    if (actions.isLive(action)) actions.drop(action);
    actions.add(RefPtr<Action>(action), target);
    action->start(target);
}

void ActionRunner::remove(Action* action) {
    if (!action || !actions.isLive(action)) return;
    actions.drop(action);
    actions.sweepIfCrowded();
}

void ActionRunner::removeAllFor(Node* target) {
    // While actions are being stepped, one of them may be the caller.
    actions.dropAllOn(target, /*letGo=*/!actions.running());
}

void ActionRunner::update(double dt) {
    actions.run([dt](Action& action, Node* target) {
        // Actions are only dropped while stepping, never let go, so the action
        // stays held; the node is kept alive in case a call-back ends it.
        target->retain();
        double left = dt;
        bool done = action.step(left);
        target->release();
        return done;
    });
}

}  // namespace eng
