/*
 * Animates a label's number with a timed action that rewrites the text on each update, taking its
 * starting value from the label's own text.
 */
#include "ui/CountUp.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/Actions.h"
#include "engine/Label.h"

namespace {

class CountTo : public eng::TimedAction {
public:
    static CountTo* create(float seconds, int to) { return eng::create<CountTo>(seconds, to); }
    bool init(float seconds, int to) {
        length = seconds;
        target = to;
        return true;
    }
    void start(eng::Node* node) override {
        TimedAction::start(node);
        // Read at the start rather than at creation, so a clone needs only length and target; text
        // that is no number counts from 0.
        from = std::atoi(label()->string().c_str());
    }
    void update(float f) override {
        // Halfway, f = 0.5 gives 0.75, so a count from 100 to 200 already shows 175.
        float eased = 1 - (1 - f) * (1 - f);
        long shown = from + std::lround(static_cast<double>(target - from) * eased);
        label()->setString(std::to_string(shown));
    }
    eng::Action* clone() const override { return create(static_cast<float>(length), target); }

private:
    eng::Label* label() const { return static_cast<eng::Label*>(node); }
    int from = 0, target = 0;
};

}  // namespace

void countUp(eng::Label* label, int to, float seconds) {
    label->stopAllActions();
    label->runAction(CountTo::create(seconds, to));
}

void showCount(eng::Label* label, int to) {
    label->stopAllActions();
    label->setString(std::to_string(to));
}
