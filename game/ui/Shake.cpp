#include "ui/Shake.h"

#include <vector>

#include "engine/Actions.h"

namespace {

// Where each swing reaches, as a share of the amplitude, the last back at rest.
constexpr float kSwings[] = {1.0f, -1.0f, 0.6f, -0.6f, 0.25f, 0.0f};

}  // namespace

void shake(eng::Node* node, eng::Vec2 rest, float amplitude) {
    node->stopAllActions();
    node->setPosition(rest);
    std::vector<eng::Action*> swings;
    float each = kShakeSeconds / static_cast<float>(std::size(kSwings));
    for (float share : kSwings)
        swings.push_back(eng::MoveTo::create(each, rest + eng::Vec2{amplitude * share, 0}));
    node->runAction(eng::Sequence::create(swings));
}
