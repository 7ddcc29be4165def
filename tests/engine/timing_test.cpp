// Scheduler cadence and order, and action timing, on the stage's 1/60 s frames.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/Stage.h"

namespace {

// Drives the stage by hand, one fixed 1/60 s frame at a time, and counts the frames so that
// call-backs can record when they ran. The stage is one shared instance, so it is reset on both
// sides of a test to keep scenes, timers and actions from carrying over.
class TimingTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Stage::instance().reset(); }
    void TearDown() override { eng::Stage::instance().reset(); }
    eng::Scene* scene = nullptr;
    long frame = 0;
    // Only hands the scene over; it enters on the next frame. Timers scheduled between start() and
    // the first step still count that frame as their first.
    void start() {
        scene = eng::Scene::create();
        eng::Stage::instance().runWithScene(scene);
    }
    void step(long n = 1) {
        for (long i = 0; i < n; ++i) {
            // Counted before the stage runs, so a call-back during the first step reads 1, not 0.
            ++frame;
            eng::Stage::instance().frame(1.0 / 60.0, nullptr);
        }
    }
};

TEST_F(TimingTest, TimersFireOnTheFrameTheirIntervalEnds) {
    struct Case {
        float interval;
        std::vector<long> firstFrames;
    };
    // At 60 frames a second 0.1 s is 6 frames and 2 s is 120. An interval of 0 and one of exactly
    // a frame both fire on every frame.
    for (const Case& c : {Case{0.1f, {6, 12, 18, 24}}, Case{2.0f, {120, 240}},
                          Case{0.0f, {1, 2, 3}}, Case{1.0f / 60, {1, 2, 3}}}) {
        // Called by hand because the cases share one test: each needs a fresh stage and a frame
        // count starting from zero.
        SetUp();
        frame = 0;
        start();  // built now, enters on frame 1
        std::vector<long> fired;
        scene->schedule(
            "t", [&](float) { fired.push_back(frame); }, c.interval);
        step(c.firstFrames.back());
        EXPECT_EQ(std::vector<long>(fired.begin(), fired.begin() + c.firstFrames.size()),
                  c.firstFrames)
            << "interval " << c.interval;
    }
}

TEST_F(TimingTest, OneShotFiresOnceAfterItsDelayAndMayScheduleItselfAgain) {
    start();
    std::vector<long> fired;
    int again = 1;
    // Held in a named std::function so that the body can pass itself to scheduleOnce again. It is
    // captured by reference, so it has to outlive the frames stepped below.
    std::function<void(float)> fn = [&](float) {
        fired.push_back(frame);
        // The one-shot is already off the books when its call-back runs, which leaves the key free
        // to be used again from inside it.
        EXPECT_FALSE(scene->isScheduled("once"));
        // With again at 1 the first firing reschedules and leaves 0; the second finds 0 and stops.
        // That gives frame 120 for 2 s, then 150, which is 30 frames later.
        if (again-- > 0) scene->scheduleOnce("once", fn, 0.5f);
    };
    scene->scheduleOnce("once", fn, 2.0f);
    step(300);
    EXPECT_EQ(fired, (std::vector<long>{120, 150}));
    EXPECT_EQ(eng::Stage::instance().scheduler().size(), 0u);

    // Off the stage it waits, like every node timer.
    eng::Node* off = eng::Node::create();
    // No parent holds the node yet, so this reference keeps it alive over the frames before
    // addChild. The release at the end balances it.
    off->retain();
    bool offFired = false;
    off->scheduleOnce(
        "once", [&](float) { offFired = true; }, 0.1f);
    step(30);
    EXPECT_FALSE(offFired);
    scene->addChild(off);
    // Six frames are the full 0.1 s: the 30 frames spent off the stage were not credited to the
    // delay.
    step(6);
    EXPECT_TRUE(offFired);
    off->release();
}

TEST_F(TimingTest, TimersFireInSchedulingOrderAndRescheduleKeepsOneTimer) {
    start();
    std::string order;
    scene->schedule(
        "b", [&](float) { order += 'b'; }, 0.1f);
    scene->schedule(
        "a", [&](float) { order += 'a'; }, 0.1f);
    scene->schedule(
        "b", [&](float) { order += 'B'; }, 0.1f);  // same key: new interval, same place
    step(6);
    // The capital shows that the second call-back replaced the first under key "b", and its
    // leading place shows that rescheduling did not move it behind "a".
    EXPECT_EQ(order, "Ba");
    EXPECT_EQ(eng::Stage::instance().scheduler().size(), 2u);
}

TEST_F(TimingTest, TimerMayUnscheduleItselfAndOthersWhileFiring) {
    start();
    int a = 0, b = 0;
    scene->schedule(
        "a",
        [&](float) {
            ++a;
            scene->unschedule("a");
            scene->unschedule("b");
        },
        0.1f);
    scene->schedule(
        "b", [&](float) { ++b; }, 0.1f);
    // Both timers are due on frame 6. "a" was scheduled first, so it runs first and drops "b" in
    // the same frame, before "b" has had its turn.
    step(30);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(TimingTest, NodeTimersAndActionsWaitWhileOffStageAndWhilePaused) {
    start();
    eng::RefPtr<eng::Node> child = eng::Node::create();  // kept alive while off the stage
    int fired = 0;
    child->schedule(
        "t", [&](float) { ++fired; }, 0.5f);
    child->runAction(eng::MoveTo::create(1.0f, {60, 0}));
    step(60);  // not on the stage: nothing counts
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(child->position().x, 0);
    scene->addChild(child.get());
    eng::Stage::instance().pause();
    // Together with the 60 frames off the stage this makes 120 frames that must not count. Had
    // either stretch counted, the one-second move would already be over.
    step(60);
    EXPECT_EQ(fired, 0);
    eng::Stage::instance().resume();
    // Half a second of real progress: the 0.5 s timer fires once, and the move is halfway, at x 30
    // of 60.
    step(30);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(child->position().x, 30, 1e-3);
}

TEST_F(TimingTest, SequenceOfFourStepsEndsOnFrame255) {
    start();
    long doneAt = 0;
    eng::Node* n = eng::Node::create();
    scene->addChild(n);
    n->runAction(eng::Sequence::create(
        {eng::Delay::create(2.0f), eng::MoveBy::create(0.75f, {10, 0}), eng::fadeOut(0.5f),
         eng::Delay::create(1.0f), eng::CallFunc::create([&] { doneAt = frame; })}));
    long started = frame;
    step(300);
    // The steps take 120 + 45 + 30 + 60 = 255 frames. The closing call-back takes no time of its
    // own, so it runs on the frame the last delay ends, and no frame is lost between steps.
    EXPECT_EQ(doneAt - started, 255);
    EXPECT_EQ(n->opacity(), 0);
    EXPECT_FLOAT_EQ(n->position().x, 10);
}

TEST_F(TimingTest, RepeatForeverAndEasingAndRemovalStopActions) {
    start();
    eng::Node* n = eng::Node::create();
    scene->addChild(n);
    n->runAction(eng::RepeatForever::create(eng::MoveBy::create(0.5f, {1, 0})));
    // Sixty frames hold two rounds of the half-second move, each adding 1 to x.
    step(60);
    EXPECT_NEAR(n->position().x, 2, 1e-3);
    eng::Node* e = eng::Node::create();
    scene->addChild(e);
    e->runAction(eng::EaseBackOut::create(eng::MoveTo::create(1.0f, {100, 0})));
    // Three quarters of the way through, the eased position is already beyond the target; the last
    // 15 frames bring it back to exactly 100.
    step(45);
    EXPECT_GT(e->position().x, 100);  // overshoots before settling
    step(15);
    EXPECT_FLOAT_EQ(e->position().x, 100);
    // Removal takes away the scene's reference, so this one keeps the node alive for the query
    // after it.
    n->retain();
    n->removeFromParent(true);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    n->release();
}

// The node leaves its parent from within its own running sequence, with a move still to come. The
// scene may hold the last reference to it, so the sequence has to survive losing its target
// halfway; the 20 frames run well past the call-back on frame 6.
TEST_F(TimingTest, CallbackMayRemoveItsOwnNode) {
    start();
    eng::Node* n = eng::Node::create();
    scene->addChild(n);
    n->runAction(eng::Sequence::create(
        {eng::Delay::create(0.1f),
         eng::CallFuncN::create([](eng::Node* self) { self->removeFromParent(); }),
         eng::MoveBy::create(1, {5, 5})}));
    step(20);
    EXPECT_TRUE(scene->children().empty());
}

// Dropping all of a node's actions and timers takes effect at once, even
// though their entries leave the lists later; what starts afterwards runs.
TEST_F(TimingTest, WorkStartedRightAfterADropRunsAndTheDroppedDoesNot) {
    start();
    // Brings the scene onto the stage first, so work on nodes added from here on starts with the
    // next frame.
    step(1);
    eng::Node* n = eng::Node::create();
    scene->addChild(n);
    int oldTicks = 0, newTicks = 0;
    n->schedule(
        "t", [&](float) { ++oldTicks; }, 0);
    // Moves by -1 a frame, the opposite way to its replacement, so any step too many shows in the
    // final x.
    n->runAction(eng::MoveBy::create(1.0f, {-60, 0}));
    // From a call-back in the middle of a frame, and again between frames.
    n->runAction(eng::CallFunc::create([&] {
        n->stopAllActions();
        n->unscheduleAll();
        n->runAction(eng::MoveBy::create(1.0f, {60, 0}));
        n->schedule(
            "t", [&](float) { ++newTicks; }, 0);
    }));
    step(1);  // the first move took its one step before the call-back stopped it
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    EXPECT_TRUE(n->isScheduled("t"));
    step(60);
    // The dropped move left x at -1, and the new one adds 60 over 60 frames. A new action takes
    // its first step on the frame after it is started, and the new timer likewise ticks 60 times,
    // not 61.
    EXPECT_NEAR(n->position().x, 59, 1e-3);
    EXPECT_EQ(newTicks, 60);
    n->stopAllActions();
    n->runAction(eng::MoveBy::create(0.5f, {0, 30}));
    step(30);
    EXPECT_NEAR(n->position().y, 30, 1e-3);

    // Nodes that die with work running hand nothing on to the nodes made next,
    // which the allocator may well put at the same addresses.
    std::vector<eng::Node*> doomed;
    for (int i = 0; i < 300; ++i) {
        eng::Node* d = eng::Node::create();
        scene->addChild(d);
        d->runAction(eng::RepeatForever::create(eng::MoveBy::create(0.1f, {1, 0})));
        d->schedule(
            "t", [&](float) { ++oldTicks; }, 0);
        doomed.push_back(d);
    }
    // One frame with all 300 nodes at work, so their actions and timers are really in the running
    // lists when the nodes go.
    step(1);
    int before = oldTicks;
    for (eng::Node* d : doomed) d->removeFromParent();
    std::vector<eng::Node*> fresh;
    for (int i = 0; i < 300; ++i) {
        eng::Node* f = eng::Node::create();
        scene->addChild(f);
        f->runAction(eng::MoveTo::create(0.5f, {5, 5}));
        fresh.push_back(f);
    }
    // Checked before any further frame: the sizes already leave out the dropped entries. What
    // remains is one move per fresh node and the single "t" timer still running on n.
    EXPECT_EQ(eng::Stage::instance().actions().size(), 300u);
    EXPECT_EQ(eng::Stage::instance().scheduler().size(), 1u);
    step(30);
    EXPECT_EQ(oldTicks, before);
    for (eng::Node* f : fresh) ASSERT_FLOAT_EQ(f->position().x, 5);
}

TEST_F(TimingTest, FrameStepIsClampedAndSceneSwapHappensNextFrame) {
    start();
    eng::Stage& s = eng::Stage::instance();
    s.frame(1.0, nullptr);  // a stall of a whole second counts as 1/15 s
    EXPECT_NEAR(s.gameTime(), 1.0 / 15, 1e-9);
    eng::Scene* second = eng::Scene::create();
    s.replaceScene(second);
    // replaceScene only records the request; the old scene stays the running one until the next
    // frame begins its work.
    EXPECT_EQ(s.runningScene(), scene);
    s.frame(1.0 / 60, nullptr);
    EXPECT_EQ(s.runningScene(), second);
}

}  // namespace

namespace {

TEST_F(TimingTest, TimerScheduledMidFrameFiresAWholeIntervalLater) {
    start();
    step(1);
    // The sign tells the two sources apart: the timer started from the action records the frame,
    // the one started from a timer records its negative.
    std::vector<long> fired;
    eng::Node* n = eng::Node::create();
    scene->addChild(n);
    // Scheduled from an action call-back (before the timers run) and from a timer.
    n->runAction(eng::Sequence::create({eng::Delay::create(0.05f), eng::CallFunc::create([&] {
                                            n->schedule(
                                                "fromAction",
                                                [&](float) {
                                                    fired.push_back(frame);
                                                    n->unschedule("fromAction");
                                                },
                                                0.1f);
                                        })}));
    scene->schedule(
        "first",
        [&](float) {
            // Dropped on its first firing; otherwise it would fire every 3 frames and keep
            // rescheduling "fromTimer" before its 6 frames were up.
            scene->unschedule("first");
            scene->schedule(
                "fromTimer",
                [&](float) {
                    fired.push_back(-frame);
                    scene->unschedule("fromTimer");
                },
                0.1f);
        },
        0.05f);
    step(40);
    // Both are scheduled on frame 4, the action's first (actions run before timers),
    // and fire six frames later in that order.
    EXPECT_EQ(fired, (std::vector<long>{10, -10}));
}

}  // namespace
