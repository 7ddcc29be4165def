// A node's own actions and timers: found, stopped one by one or all at once,
// and let go when they stop, with other nodes' work coming and going around
// them and sessions reset under nodes that live on. The sanitizer build runs
// this, so anything used after it was let go fails here.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/Actions.h"
#include "engine/ObjectMemory.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine_fixture.h"

namespace {

using enginetest::Counted;

class NodeWorkTest : public enginetest::SceneTest {
protected:
    eng::Node* addNode() {
        eng::Node* n = eng::Node::create();
        scene->addChild(n);
        return n;
    }
    // Many short-lived nodes with work, so the lists are swept and renumbered.
    void churn() {
        std::vector<eng::Node*> others;
        for (int i = 0; i < 500; ++i) {
            eng::Node* o = addNode();
            o->runAction(eng::MoveBy::create(10, {1, 0}));
            o->schedule(
                "a", [](float) {}, 0);
            others.push_back(o);
        }
        step();
        for (size_t i = 0; i < others.size(); i += 2) others[i]->removeFromParent();
        step();
        for (size_t i = 1; i < others.size(); i += 2) others[i]->removeFromParent();
    }
};

TEST_F(NodeWorkTest, ActionsStopOneByOneOrMoveToTheNodeThatRunsThemLast) {
    eng::Node* a = addNode();
    eng::Node* b = addNode();
    a->runAction(eng::MoveBy::create(1, {60, 0}));
    eng::Action* rise = a->runAction(eng::MoveBy::create(1, {0, 60}));
    eng::Action* spin = a->runAction(eng::RotateTo::create(1, 90));
    churn();
    a->stopAction(rise);
    a->stopAction(rise);  // no longer running: ignored
    EXPECT_EQ(a->numberOfRunningActions(), 2u);
    // Running it on another node ends its run on the first.
    b->runAction(spin);
    EXPECT_EQ(a->numberOfRunningActions(), 1u);
    EXPECT_EQ(b->numberOfRunningActions(), 1u);
    EXPECT_EQ(eng::Stage::instance().actions().size(), 2u);
    float turned = a->rotation();
    step(60);
    EXPECT_GT(a->position().x, 50);
    EXPECT_FLOAT_EQ(a->position().y, 0);
    EXPECT_FLOAT_EQ(a->rotation(), turned);
    EXPECT_FLOAT_EQ(b->rotation(), 90);
    EXPECT_EQ(eng::Stage::instance().actions().size(), 0u);
}

TEST_F(NodeWorkTest, StoppedActionsLetGoOfWhatTheyHeldAtOnce) {
    // The only hold on a moving node is a call-back waiting in another node's
    // sequence: stopping that sequence between frames ends the moving node and
    // its own actions there and then.
    eng::Node* holder = addNode();
    {
        Counted* held = eng::create<Counted>();
        held->runAction(eng::RepeatForever::create(eng::MoveBy::create(0.5f, {1, 0})));
        eng::RefPtr<eng::Node> keep(held);
        holder->runAction(eng::Sequence::create(
            {eng::Delay::create(10), eng::CallFunc::create([keep] { keep->setVisible(false); })}));
    }
    step();  // the release pool lets go of its reference
    ASSERT_EQ(Counted::alive, 1);
    EXPECT_EQ(eng::Stage::instance().actions().size(), 2u);
    holder->stopAllActions();
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(eng::Stage::instance().actions().size(), 0u);
    step();
}

TEST_F(NodeWorkTest, RemovedTimersLetGoOfWhatTheyHeldAtOnceEvenFromInsideATimer) {
    // Unlike a stopped action, a removed timer is let go there and then, also
    // in the middle of the timers' pass: here its call-back is the only hold on
    // a node with work of its own.
    struct Case {
        bool fromTimer;
        bool all;
    };
    for (Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SetUp();
        eng::Node* holder = addNode();
        {
            Counted* held = eng::create<Counted>();
            held->runAction(eng::RepeatForever::create(eng::MoveBy::create(0.5f, {1, 0})));
            held->schedule(
                "tick", [](float) {}, 0);
            eng::RefPtr<eng::Node> keep(held);
            holder->schedule(
                "keep", [keep](float) { keep->setVisible(false); }, 10);
        }
        step();
        ASSERT_EQ(Counted::alive, 1);
        int aliveAfter = -1;
        auto removeKeep = [&] {
            if (c.all)
                holder->unscheduleAll();
            else
                holder->unschedule("keep");
            aliveAfter = Counted::alive;
        };
        if (c.fromTimer) {
            holder->scheduleOnce(
                "remove", [&](float) { removeKeep(); }, 0);
            step();
        } else {
            removeKeep();
        }
        EXPECT_EQ(aliveAfter, 0) << "from a timer " << c.fromTimer << ", all " << c.all;
        EXPECT_EQ(eng::Stage::instance().actions().size(), 0u);
        EXPECT_EQ(eng::Stage::instance().scheduler().size(), 0u);
    }
}

TEST_F(NodeWorkTest, NodeTimersAreFoundByKeyAmongEveryoneElses) {
    eng::Node* n = addNode();
    std::vector<char> fired;
    for (char key : {'a', 'b', 'c'})
        n->schedule(
            std::string(1, key), [&fired, key](float) { fired.push_back(key); }, 0);
    // A plain object's timer under the same key is its own.
    int plainTicks = 0;
    eng::Stage::instance().scheduler().schedule(
        &plainTicks, "a", [&](float) { ++plainTicks; }, 0);
    churn();
    fired.clear();
    n->unschedule("b");
    n->unschedule("missing");
    EXPECT_TRUE(n->isScheduled("a"));
    EXPECT_FALSE(n->isScheduled("b"));
    step();
    EXPECT_EQ(fired, (std::vector<char>{'a', 'c'}));
    eng::Stage::instance().scheduler().unscheduleAll(&plainTicks);
    EXPECT_TRUE(n->isScheduled("a"));
    int before = plainTicks;
    step();
    EXPECT_EQ(plainTicks, before);
    n->unscheduleAll();
    EXPECT_EQ(eng::Stage::instance().scheduler().size(), 0u);
}

TEST_F(NodeWorkTest, NodesOutlivingASessionKeepNothingOfIt) {
    eng::Node* n = eng::Node::create();
    n->retain();
    scene->addChild(n);
    n->runAction(eng::RepeatForever::create(eng::MoveBy::create(1, {1, 0})));
    n->schedule(
        "t", [](float) {}, 0);
    step();
    eng::Stage::instance().reset();
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    EXPECT_FALSE(n->isScheduled("t"));

    SetUp();
    scene->addChild(n);
    int ticks = 0;
    n->schedule(
        "t", [&](float) { ++ticks; }, 0);
    n->runAction(eng::MoveBy::create(1, {1, 0}));
    step(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    n->removeFromParent();
    n->release();
    EXPECT_EQ(eng::Stage::instance().actions().size(), 0u);
    EXPECT_EQ(eng::Stage::instance().scheduler().size(), 0u);
}

TEST(ObjectMemoryTest, StorageIsAlignedForAnyObjectAndReusedOnceGivenBack) {
    for (size_t bytes : {1u, 8u, 16u, 17u, 100u, 240u, 512u, 513u, 4096u}) {
        void* p = eng::allocObject(bytes);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << bytes << " bytes";
        eng::freeObject(p, bytes);
    }
#if !defined(__SANITIZE_ADDRESS__)
    // Long sessions stay flat: storage given back is what the next object of that size gets.
    void* first = eng::allocObject(100);
    eng::freeObject(first, 100);
    void* second = eng::allocObject(100);
    EXPECT_EQ(first, second);
    eng::freeObject(second, 100);
#endif
}

}  // namespace
