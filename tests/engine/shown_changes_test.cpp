// The stage knows when what its scene shows has changed since it was last
// drawn, so a window can leave the screen alone on frames that change nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/View.h"
#include "engine_fixture.h"

namespace {

class ShownChanges : public enginetest::SceneTest {
protected:
    // The trailing step lets the scene enter and the draw then clears the pending change, so every
    // test starts from a stage whose shownChanged() is false.
    void SetUp() override {
        SceneTest::SetUp();
        eng::Stage::instance().setView(std::make_unique<eng::View>("test", 480, 320));
        sprite = eng::Sprite::create("cup.png");
        sprite->setPosition(100, 100);
        label = eng::Label::create("12", "", 14);
        scene->addChild(sprite);
        scene->addChild(label);
        step();
        draw();
    }
    // Draws the scene, as a window showing this frame would.
    void draw() {
        eng::CountingRenderer counting;
        ASSERT_TRUE(eng::Stage::instance().drawScene(counting));
    }
    // Asks without clearing: the answer stays true until the next draw(), which is why the tests
    // draw between checks.
    bool changed() const { return eng::Stage::instance().shownChanged(); }

    eng::Sprite* sprite = nullptr;
    eng::Label* label = nullptr;
};

TEST_F(ShownChanges, EveryChangeToWhatIsDrawnIsNoticedUntilTheNextDraw) {
    EXPECT_FALSE(changed());
    // The entries run in this order on one stage and their effects pile up, so each must set a
    // value different from the one left before it, such as x 101 after 100 or "13" after "12". The
    // scene swap comes last because the earlier entries act on nodes of the scene it replaces.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"move", [&] { sprite->setPosition(101, 100); }},
        {"scale", [&] { sprite->setScaleY(2); }},
        {"turn", [&] { sprite->setRotation(15); }},
        {"anchor",
         [&] {
             sprite->setAnchor({0, 0});
         }},
        {"mirror", [&] { sprite->setFlipX(true); }},
        {"fade", [&] { sprite->setOpacity(128); }},
        {"hide", [&] { sprite->setVisible(false); }},
        {"tint",
         [&] {
             sprite->setColor({255, 0, 0});
         }},
        {"picture", [&] { sprite->setPicture("plate.png"); }},
        {"reorder", [&] { sprite->setZ(3); }},
        {"text", [&] { label->setString("13"); }},
        {"add", [&] { scene->addChild(eng::Node::create()); }},
        {"remove", [&] { label->removeFromParent(); }},
        {"new scene",
         [&] {
             eng::Stage::instance().replaceScene(eng::Scene::create());
             // The swap is only carried out by the following frame, so without this step the new
             // scene would not be running yet.
             step();
         }},
    };
    for (const auto& [name, change] : changes) {
        change();
        EXPECT_TRUE(changed()) << name;
        // Clears the flag for the next entry. Without it one noticed change would make every later
        // expectation pass.
        draw();
        EXPECT_FALSE(changed()) << name << " is still pending after a draw";
    }
}

TEST_F(ShownChanges, FramesThatChangeNothingLeaveTheScreenAsItIs) {
    // Each setter repeats the value the node already holds: the position and text come from SetUp,
    // the rest are a fresh sprite's defaults. Calling a setter is thus not enough to count as a
    // change.
    sprite->setPosition(100, 100);
    sprite->setScale(1);
    sprite->setOpacity(255);
    sprite->setVisible(true);
    label->setString("12");
    // Waiting and timers that draw nothing are no change.
    sprite->runAction(eng::Delay::create(1));
    sprite->scheduleOnce(
        "tick", [](float) {}, 0.1f);
    // In 30 frames, half a second, the 0.1 s timer falls due while the 1 s delay is still running,
    // so both a firing timer and a waiting action are covered.
    step(30);
    EXPECT_FALSE(changed());
}

TEST_F(ShownChanges, RunningActionsChangeEveryFrameTheyMoveSomething) {
    sprite->runAction(eng::MoveTo::create(0.5f, {200, 100}));
    // Half a second is 30 frames, so x moves from 100 to 200 by about 3.3 a frame. Drawing in each
    // round makes every frame prove its own change.
    for (int i = 0; i < 30; ++i) {
        step();
        EXPECT_TRUE(changed()) << "frame " << i;
        draw();
    }
    step(5);  // arrived: nothing moves any more
    EXPECT_FALSE(changed());
}

}  // namespace
