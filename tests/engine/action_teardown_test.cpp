// Nodes taken out of the scene by the actions that move them: a node that
// removes itself in the call at the end of its own sequence, and a call that
// removes many other nodes whose actions are still running, some already
// stepped this frame and some not yet. Nothing may be freed while its action
// is being stepped, a removed node's actions never step again, and every
// removed node is freed by the end of the frame. The sanitizer build runs this.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine_fixture.h"

namespace {

// A node that says when it is destroyed and counts the steps of its actions.
class Probe : public eng::Node {
public:
    static Probe* create(std::vector<int>& destroyed, int id) {
        Probe* p = eng::create<Probe>();
        p->log = &destroyed;
        p->id = id;
        return p;
    }
    int steps = 0;

protected:
    ~Probe() override { log->push_back(id); }

private:
    std::vector<int>* log = nullptr;
    int id = 0;
};

bool contains(const std::vector<int>& list, int id) {
    for (int v : list)
        if (v == id) return true;
    return false;
}

class ActionTeardownTest : public enginetest::SceneTest {
protected:
    // A probe at z 8 whose every frame of action counts a step.
    Probe* addProbe(int id) {
        Probe* p = Probe::create(destroyed, id);
        scene->addChild(p, 8, id);
        p->runAction(eng::RepeatForever::create(eng::CallFunc::create([p] { ++p->steps; })));
        return p;
    }
    std::vector<int> destroyed;
};

// The miss: the last step of a trip removes the node, which only the scene held,
// while a second action of the same node and the actions of its neighbours run on.
TEST_F(ActionTeardownTest, NodeRemovingItselfAtTheEndOfItsSequenceLivesUntilTheStepReturns) {
    std::vector<Probe*> before, after;
    for (int i = 0; i < 20; ++i) before.push_back(addProbe(100 + i));
    Probe* cake = Probe::create(destroyed, 1);
    scene->addChild(cake, 8);
    bool aliveInsideCall = false;
    bool calledOnce = false;
    cake->runAction(eng::Sequence::create(
        {eng::MoveTo::create(2.0f, {155, 241}), eng::RotateTo::create(0.75f, 45),
         eng::Delay::create(0.5f), eng::MoveTo::create(1.0f, {180, 170}),
         eng::CallFuncN::create([&](eng::Node* self) {
             EXPECT_FALSE(calledOnce);
             calledOnce = true;
             self->stopAllActions();
             self->removeFromParent(true);
             // Only the running action still holds it: it must not be gone yet.
             aliveInsideCall = !contains(destroyed, 1);
             // What the node does after its own removal must still be safe.
             self->setPosition(0, 0);
             EXPECT_EQ(self->numberOfRunningActions(), 0u);
         })}));
    int cakeSteps = 0;
    cake->runAction(eng::RepeatForever::create(eng::CallFunc::create([&] { ++cakeSteps; })));
    for (int i = 0; i < 20; ++i) after.push_back(addProbe(200 + i));

    step(254);
    EXPECT_FALSE(calledOnce);
    step(1);  // 4.25 s after the start, to the frame
    EXPECT_TRUE(calledOnce);
    EXPECT_TRUE(aliveInsideCall);
    EXPECT_TRUE(contains(destroyed, 1)) << "the removed node outlived its frame";
    int stepsAtRemoval = cakeSteps;
    step(30);
    EXPECT_EQ(cakeSteps, stepsAtRemoval) << "a removed node's action went on";
    for (Probe* p : before) EXPECT_EQ(p->steps, 255 + 30);
    for (Probe* p : after) EXPECT_EQ(p->steps, 255 + 30);
}

// The clearing: one call removes every travelling node with its running actions,
// from inside the action pass, where half of them have already stepped this frame.
TEST_F(ActionTeardownTest, CallRemovingEveryOtherTravellingNodeStopsAndFreesThemAll) {
    std::vector<Probe*> first, last;
    for (int i = 0; i < 40; ++i) first.push_back(addProbe(100 + i));
    eng::Node* sweeper = eng::Node::create();
    scene->addChild(sweeper);
    std::vector<int> stepsAtClear;
    sweeper->runAction(
        eng::Sequence::create({eng::Delay::create(0.5f), eng::CallFunc::create([&] {
                                   for (eng::Node* n : std::vector<eng::Node*>(scene->children()))
                                       if (n->z() == 8) {
                                           stepsAtClear.push_back(static_cast<Probe*>(n)->steps);
                                           n->stopAllActions();
                                           n->removeFromParent(true);
                                       }
                                   // A new one joins in the same call.
                                   addProbe(999);
                               })}));
    for (int i = 0; i < 40; ++i) last.push_back(addProbe(300 + i));

    step(30);
    ASSERT_EQ(stepsAtClear.size(), 80u);
    for (size_t i = 0; i < 40; ++i) EXPECT_EQ(stepsAtClear[i], 30) << "stepped before the call";
    for (size_t i = 40; i < 80; ++i) EXPECT_EQ(stepsAtClear[i], 29) << "not yet stepped";
    // All eighty were freed in that frame; the newcomer lives and starts next frame.
    EXPECT_EQ(destroyed.size(), 80u);
    Probe* joined = static_cast<Probe*>(scene->getChildByTag(999));
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->steps, 0);
    step(10);
    EXPECT_EQ(joined->steps, 10);
    EXPECT_EQ(eng::Stage::instance().actions().size(), 1u);
}

// The clearing as the game's per-frame timer does it, after a removal in the action
// pass of the same frame, with nodes that carry several actions each.
TEST_F(ActionTeardownTest, TimerClearingAfterASelfRemovalInTheSameFrame) {
    std::vector<Probe*> travelling;
    for (int i = 0; i < 12; ++i) {
        Probe* p = addProbe(100 + i);
        p->runAction(eng::MoveBy::create(10.0f, {100, 0}));
        p->runAction(eng::Sequence::create({eng::Delay::create(5.0f), eng::CallFunc::create([] {
                                                ADD_FAILURE() << "cleared action fired";
                                            })}));
        travelling.push_back(p);
    }
    bool clearPending = false;
    Probe* missed = travelling[5];
    missed->runAction(
        eng::Sequence::create({eng::Delay::create(1.0f), eng::CallFuncN::create([&](eng::Node* n) {
                                   clearPending = true;
                                   n->removeFromParent(true);
                               })}));
    scene->schedule(
        "fallUpdate",
        [&](float) {
            if (!clearPending) return;
            for (eng::Node* n : std::vector<eng::Node*>(scene->children()))
                if (n->z() == 8) {
                    n->stopAllActions();
                    n->removeFromParent(true);
                }
            clearPending = false;
        },
        0);
    step(60);
    EXPECT_EQ(destroyed.size(), 12u);
    EXPECT_EQ(eng::Stage::instance().actions().size(), 0u);
    step(400);
}

}  // namespace
