// Ownership, draw order, transforms, the view's no-border mapping, touch
// ranking and menu hit tests.
#include <gtest/gtest.h>

#include "engine/Actions.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/View.h"
#include "engine_fixture.h"

namespace {

// Runs one scene in a 480 x 320 view whose design size is the same, so a design unit is one pixel
// wide. Tests change the tree under the scene and then call step() or touch() to let a frame pass.
class SceneGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Stage::instance().reset();
        auto view = std::make_unique<eng::View>("t", 480, 320);
        view->setDesignResolution(480, 320, eng::ResolutionPolicy::NoBorder);
        // The view goes in before the scene runs, and touch() needs it to convert its points. The
        // closing step lets a first frame pass, so each test starts with the scene already on
        // stage.
        eng::Stage::instance().setView(std::move(view));
        scene = eng::Scene::create();
        eng::Stage::instance().runWithScene(scene);
        step();
    }
    void TearDown() override { eng::Stage::instance().reset(); }
    // One frame of a sixtieth of a second with a null renderer: touches, timers, actions and the
    // release pool are served, but nothing is drawn.
    void step() { eng::Stage::instance().frame(1.0 / 60, nullptr); }
    // Takes design coordinates and queues pixels, the form queueTouch expects. A queued touch is
    // handled in the next frame, hence the step before returning.
    void touch(eng::TouchPhase phase, float x, float y) {
        eng::Stage::instance().queueTouch(
            {phase, eng::Stage::instance().view()->designToPixel({x, y})});
        step();
    }
    // A plain pointer that owns nothing; the stage keeps the scene alive until the reset in
    // TearDown.
    eng::Scene* scene = nullptr;
};

using enginetest::Counted;

TEST_F(SceneGraphTest, AutoreleasedNodesLiveOnlyWhileRetained) {
    // The new node belongs only to the release pool, which is emptied at the end of a frame, so it
    // is still counted here and gone after the step.
    eng::create<Counted>();
    EXPECT_EQ(Counted::alive, 1);
    step();  // nobody kept it
    EXPECT_EQ(Counted::alive, 0);
    Counted* kept = eng::create<Counted>();
    scene->addChild(kept);
    step();
    EXPECT_EQ(Counted::alive, 1);
    // The step above has dropped the pool's reference and left the scene as the only owner, so
    // removal destroys the node at once, without waiting for another frame.
    scene->removeChild(kept);
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(SceneGraphTest, ChildrenDrawByZThenInsertionAndTagLookupFindsFirst) {
    eng::Node* a = eng::Node::create();
    eng::Node* b = eng::Node::create();
    eng::Node* c = eng::Node::create();
    // Added as a, b, c with z 2, 1, 2, the children must read b, a, c: the lower z first, and
    // equal z in the order of adding. a and c share tag 7, and the lookup returns a, the earlier
    // one.
    scene->addChild(a, 2, 7);
    scene->addChild(b, 1);
    scene->addChild(c, 2, 7);
    ASSERT_EQ(scene->children().size(), 3u);
    EXPECT_EQ(scene->children()[0], b);
    EXPECT_EQ(scene->children()[1], a);
    EXPECT_EQ(scene->children()[2], c);
    EXPECT_EQ(scene->getChildByTag(7), a);
}

TEST_F(SceneGraphTest, TransformsComposeRotationScaleAndAnchor) {
    eng::Node* n = eng::Node::create();
    n->setContentSize({100, 50});
    n->setPosition(200, 100);
    n->setScaleX(2);
    n->setScaleY(0.5f);
    scene->addChild(n);
    eng::Rect box = n->boundingBox();
    // The anchor is at the centre by default. Scaled to 200 x 25 around (200, 100), the box starts
    // at 200 - 100 = 100 and 100 - 12.5 = 87.5.
    EXPECT_FLOAT_EQ(box.origin.x, 100);
    EXPECT_FLOAT_EQ(box.origin.y, 87.5f);
    EXPECT_FLOAT_EQ(box.size.width, 200);
    n->setScale(1);
    n->setRotation(90);  // clockwise: the right edge turns to point down
    // (100, 25) is the middle of the right edge, 50 units from the centre. A clockwise quarter
    // turn puts it 50 below the centre, at (200, 50), and toNodeSpace must undo exactly that.
    eng::Vec2 right = n->toWorldSpace({100, 25});
    EXPECT_NEAR(right.x, 200, 1e-3);
    EXPECT_NEAR(right.y, 50, 1e-3);
    eng::Vec2 back = n->toNodeSpace(right);
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 25, 1e-3);
}

// From 3:2 to 16:9 no-border cuts the overflow equally; a wider frame shows more at
// the sides at the height of 16:9, a squarer one more above and below at the width
// of 3:2. Every frame pixel maps into the visible rectangle, corners onto corners.
TEST(ViewTest, NoBorderKeepsAtLeastTheDesignWidthAnd16By9OfIt) {
    struct Case {
        float w, h, scale, visW, visH, orgX, orgY;
    };
    for (const Case& c : {
             Case{960, 640, 2, 480, 320, 0, 0},                         // 3:2, as designed
             Case{1920, 1080, 4, 480, 270, 0, 25},                      // 16:9
             Case{1366, 768, 2.844444f, 480.2344f, 270, -0.1172f, 25},  // a hair past 16:9
             Case{2560, 1080, 4, 640, 270, -80, 25},                    // 21:9: wider
             Case{3440, 1440, 5.333333f, 645, 270, -82.5f, 25},
             Case{2532, 1170, 4.333333f, 584.3077f, 270, -52.1538f, 25},  // a phone, 19.5:9
             Case{800, 360, 1.333333f, 600, 270, -60, 25},                // 20:9
             Case{1280, 800, 2.666667f, 480, 300, 0, 10},                 // 16:10: taller
             Case{1024, 768, 2.133333f, 480, 360, 0, -20},                // 4:3
             Case{600, 1200, 1.25f, 480, 960, 0, -320},                   // upright
         }) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        eng::View v("t", c.w, c.h);
        v.setDesignResolution(480, 320, eng::ResolutionPolicy::NoBorder);
        EXPECT_NEAR(v.scaleX(), c.scale, 1e-4);
        EXPECT_EQ(v.scaleX(), v.scaleY());
        EXPECT_NEAR(v.visibleSize().width, c.visW, 1e-3);
        EXPECT_NEAR(v.visibleSize().height, c.visH, 1e-3);
        EXPECT_NEAR(v.visibleOrigin().x, c.orgX, 1e-3);
        EXPECT_NEAR(v.visibleOrigin().y, c.orgY, 1e-3);
        EXPECT_GE(v.visibleSize().width, 480 - 1e-3);
        EXPECT_GE(v.visibleSize().height, 270 - 1e-3);
        // The frame's corners are the visible rectangle's.
        eng::Vec2 tl = v.pixelToDesign({0, 0});
        EXPECT_NEAR(tl.x, c.orgX, 1e-3);
        EXPECT_NEAR(tl.y, c.orgY + c.visH, 1e-3);
        eng::Vec2 br = v.pixelToDesign({c.w, c.h});
        EXPECT_NEAR(br.x, c.orgX + c.visW, 1e-3);
        EXPECT_NEAR(br.y, c.orgY, 1e-3);
        eng::Vec2 round = v.designToPixel(v.pixelToDesign({123, 45}));
        EXPECT_NEAR(round.x, 123, 1e-3);
        EXPECT_NEAR(round.y, 45, 1e-3);
    }
    // A frame of no size keeps the design as it is.
    eng::ViewFit none = eng::fitDesign({0, 0}, {480, 320});
    EXPECT_EQ(none.scale, 1);
    EXPECT_EQ(none.visible, (eng::Size{480, 320}));
}

TEST_F(SceneGraphTest, FrontMostListenerGetsTheTouchAndOnlyClaimedTouchesMove) {
    std::string log;
    // Builds handlers that write the name with "?" when asked, "m" on a move and "e" at the end.
    // The name is captured by value because the parameter is gone by the time a handler runs; the
    // log is captured by reference.
    auto listener = [&](const char* name, bool claim) {
        eng::TouchHandlers h;
        h.began = [&log, name, claim](const eng::Touch&) {
            log += std::string(name) + "?";
            return claim;
        };
        h.moved = [&log, name](const eng::Touch&) { log += std::string(name) + "m"; };
        h.ended = [&log, name](const eng::Touch&) { log += std::string(name) + "e"; };
        return h;
    };
    eng::Node* back = eng::Node::create();
    eng::Node* front = eng::Node::create();
    scene->addChild(front, 5);
    scene->addChild(back, 1);
    // Registered back to front, so the order in the log comes from the tree and not from the order
    // of registering. front is asked first and declines, back claims, and the scene behind both is
    // not asked although it would claim.
    back->setTouchHandlers(listener("back", true));
    front->setTouchHandlers(listener("front", false));
    scene->setTouchHandlers(listener("scene", true));
    touch(eng::TouchPhase::Began, 10, 10);
    touch(eng::TouchPhase::Moved, 20, 20);
    touch(eng::TouchPhase::Ended, 20, 20);
    EXPECT_EQ(log, "front?back?backmbacke");
}

TEST_F(SceneGraphTest, MenuGivesTouchToFirstItemInOrderAndFiresOnReleaseInside) {
    std::string fired;
    // With the anchor at the lower left corner and the menu at the origin, a covers x 0 to 80 and
    // b 40 to 120. They overlap from 40 to 80, where the touches at x 60 land.
    auto item = [&](const char* name, float x) {
        eng::MenuItemSprite* it =
            eng::MenuItemSprite::create(eng::ColorLayer::create({0, 0, 0, 0}, 80, 80),
                                        eng::ColorLayer::create({0, 0, 0, 0}, 80, 80),
                                        [&fired, name](eng::Ref*) { fired += name; });
        it->setAnchor({0, 0});
        it->setPosition(x, 0);
        return it;
    };
    eng::Menu* menu = eng::Menu::create({item("a", 0), item("b", 40)});
    menu->setPosition(0, 0);
    scene->addChild(menu);
    int sceneGot = 0;
    eng::TouchHandlers h;
    // The sum is above zero on every call, so the scene claims each touch that reaches it while
    // counting it.
    h.began = [&](const eng::Touch&) { return ++sceneGot > 0; };
    scene->setTouchHandlers(h);
    struct Case {
        float x, y, endX;
        const char* expect;
        int sceneTouches;
    };
    for (const Case& c : {Case{60, 10, 60, "a", 0},     // overlap: the first item wins
                          Case{100, 10, 100, "b", 0},   // only b
                          Case{60, 10, 300, "", 0},     // released outside: nothing fires
                          Case{300, 300, 300, "", 1}})  // misses both: the scene gets it
    {
        fired.clear();
        sceneGot = 0;
        touch(eng::TouchPhase::Began, c.x, c.y);
        touch(eng::TouchPhase::Ended, c.endX, c.y);
        EXPECT_EQ(fired, c.expect) << c.x << "," << c.y;
        EXPECT_EQ(sceneGot, c.sceneTouches);
    }
    menu->setVisible(false);
    fired.clear();
    touch(eng::TouchPhase::Began, 60, 10);
    touch(eng::TouchPhase::Ended, 60, 10);
    EXPECT_EQ(fired, "");
}

// Remembers the colour of every textured quad of the last frame.
struct QuadColours final : eng::Renderer {
    void beginFrame(const eng::View&) override { colours.clear(); }
    // Quads without a texture are skipped, so plain colour fills do not disturb the count of one
    // quad per button.
    void drawQuad(const eng::QuadCommand& q) override {
        if (q.texture) colours.push_back(q.color);
    }
    void drawText(const eng::TextCommand&) override {}
    void endFrame() override {}
    std::vector<eng::Color4> colours;
};

TEST_F(SceneGraphTest, HeldImageItemsLookPressed) {
    // A button whose pressed picture is its normal one (or none) darkens while
    // held; one with a pressed picture of its own shows that picture as drawn.
    struct Case {
        const char* pressed;
        bool darkened;
    };
    for (const Case& c :
         {Case{"button.png", true}, Case{"", true}, Case{"button_down.png", false}}) {
        eng::MenuItemImage* item = eng::MenuItemImage::create("button.png", c.pressed, nullptr);
        eng::Menu* menu = eng::Menu::create({item});
        menu->setPosition(100, 100);
        scene->addChild(menu);
        QuadColours drawn;
        // Draws one frame and returns the button's colour. A touch queued just before is handled
        // within that frame, ahead of the drawing. EXPECT is used since ASSERT cannot leave a
        // lambda that returns a value, and the empty check keeps a failure from reading past the
        // list.
        auto frameColour = [&] {
            eng::Stage::instance().frame(1.0 / 60, &drawn);
            EXPECT_EQ(drawn.colours.size(), 1u) << c.pressed;
            return drawn.colours.empty() ? eng::Color4{} : drawn.colours[0];
        };
        eng::Color4 rest = frameColour();
        // No channel exceeds 255, so the sum reaches 765 only when all three are full, meaning the
        // picture is drawn untinted.
        EXPECT_EQ(rest.r + rest.g + rest.b, 3 * 255) << c.pressed;
        eng::Stage::instance().queueTouch(
            {eng::TouchPhase::Began, eng::Stage::instance().view()->designToPixel({100, 100})});
        eng::Color4 held = frameColour();
        EXPECT_EQ(held.r < 255 && held.g < 255 && held.b < 255, c.darkened) << c.pressed;
        EXPECT_EQ(held.a, 255) << "darkened, not faded";
        eng::Stage::instance().queueTouch(
            {eng::TouchPhase::Ended, eng::Stage::instance().view()->designToPixel({100, 100})});
        eng::Color4 after = frameColour();
        EXPECT_EQ(after.r + after.g + after.b, 3 * 255) << c.pressed;
        // Without this the next case would draw two buttons and fail the count of one quad.
        scene->removeChild(menu);
    }
}

TEST_F(SceneGraphTest, VerticalAlignmentCentresTheStack) {
    auto box = [](float h) {
        return eng::MenuItemSprite::create(eng::ColorLayer::create({0, 0, 0, 255}, 10, h), nullptr,
                                           nullptr);
    };
    eng::MenuItem* a = box(20);
    eng::MenuItem* b = box(40);
    eng::Menu* menu = eng::Menu::create({a, b});
    // Items are placed by their centres around the menu's own origin. From the top at 35, a has
    // its centre at 35 - 10 = 25, and b at 35 - 20 - 10 - 20 = -15.
    menu->alignItemsVertically(10);
    EXPECT_FLOAT_EQ(a->position().y, 25);  // stack 70 high, top at +35
    EXPECT_FLOAT_EQ(b->position().y, -15);
    // Two widths of 10 and a gap of 4 make 24, so the row starts at -12 and the centres are at -7
    // and 7.
    menu->alignItemsHorizontally(4);
    EXPECT_FLOAT_EQ(a->position().x, -7);
    EXPECT_FLOAT_EQ(b->position().x, 7);
}

TEST_F(SceneGraphTest, TextureCacheEmptyingKeepsLiveSpritesDrawing) {
    eng::Sprite* s = eng::Sprite::create("no-such-picture.png");
    scene->addChild(s);
    eng::Texture* t = s->texture();
    step();                             // the creation reference goes at the end of the frame
    EXPECT_EQ(t->referenceCount(), 2);  // cache + sprite
    eng::Stage::instance().textures().removeAll();
    // Emptying the cache drops only the cache's own reference. The sprite's keeps the texture
    // alive, which is also why the plain pointer t may still be used below.
    EXPECT_EQ(t->referenceCount(), 1);
    EXPECT_EQ(s->texture(), t);
    EXPECT_FALSE(t->valid());
    EXPECT_GT(s->contentSize().width, 0);  // the placeholder keeps a visible size
    // A new request builds a new object. As the old one is still alive, the two cannot share an
    // address, so comparing pointers is enough.
    EXPECT_NE(eng::Stage::instance().textures().get("no-such-picture.png"), t);
}

}  // namespace

namespace {

// Logs its enter and exit hooks into a shared string.
struct Hooked : eng::Node {
    // Must be set before the node goes on stage, as both hooks write through it without a null
    // check.
    std::string* log = nullptr;
    char name = '?';
    void onEnter() override {
        // The base hook enters the children, so calling it before the log line puts them ahead of
        // their parent. onExit does the reverse, logging first and then passing the exit down.
        eng::Node::onEnter();
        *log += std::string("+") + name;
    }
    void onExit() override {
        *log += std::string("-") + name;
        eng::Node::onExit();
    }
};

TEST_F(SceneGraphTest, StageHooksRunOverTheSubtreeAndCleanupStopsItAll) {
    std::string log;
    auto hooked = [&](char name) {
        Hooked* h = eng::create<Hooked>();
        h->log = &log;
        h->name = name;
        return h;
    };
    Hooked* parent = hooked('p');
    Hooked* child = hooked('c');
    parent->addChild(child);
    int ticks = 0;
    // Timer and action are both set up while the child is still off stage. An interval of 0 means
    // once per frame, so one step gives one tick.
    child->schedule(
        "t", [&](float) { ++ticks; }, 0);
    child->runAction(eng::RepeatForever::create(eng::MoveBy::create(1, {1, 0})));
    scene->addChild(parent);
    EXPECT_EQ(log, "+c+p");  // a parent enters after its children, leaves before them
    step();
    EXPECT_EQ(ticks, 1);
    // Removes the subtree with cleanup switched on. The child's timer and action must go as well,
    // though only its parent was named; the two sizes of 0 show that nothing is left running.
    scene->removeChild(parent, true);
    EXPECT_EQ(log, "+c+p-p-c");
    EXPECT_EQ(eng::Stage::instance().scheduler().size(), 0u);
    EXPECT_EQ(eng::Stage::instance().actions().size(), 0u);
}

// A replaced scene lets go of what it chose: nothing, its children, or its children and
// the texture cache; either way its nodes' exit hooks run.
TEST_F(SceneGraphTest, AReplacedSceneLetsGoOfWhatItChose) {
    using Leave = eng::Scene::Leave;
    struct Case {
        Leave leave;
        bool keepsChild, keepsTextures;
    };
    for (Case c : {Case{Leave::Keep, true, true}, Case{Leave::Children, false, true},
                   Case{Leave::ChildrenAndTextures, false, false}}) {
        SCOPED_TRACE(int(c.leave));
        std::string log;
        // Holds the scene past its replacement, so that its children can still be counted after
        // the stage has let go of it.
        eng::RefPtr<eng::Scene> leaving = eng::Scene::create();
        leaving->setLeave(c.leave);
        Hooked* child = eng::create<Hooked>();
        child->log = &log;
        child->name = 'c';
        leaving->addChild(eng::Sprite::create("no-such-picture.png"));
        leaving->addChild(child);
        // The switch happens in the following frame, so each replacement needs its own step: the
        // first brings the scene on stage, the second takes it off and applies its leave choice.
        eng::Stage::instance().replaceScene(leaving.get());
        step();
        eng::Stage::instance().replaceScene(eng::Scene::create());
        step();
        EXPECT_EQ(log, "+c-c");
        EXPECT_EQ(leaving->children().size(), c.keepsChild ? 2u : 0u);
        // The one texture is the placeholder cached for the missing picture. The cache is emptied
        // afterwards so that the next case starts from zero.
        EXPECT_EQ(eng::Stage::instance().textures().count(), c.keepsTextures ? 1u : 0u);
        eng::Stage::instance().textures().removeAll();
    }
}

TEST_F(SceneGraphTest, LabelsAreMeasuredWithTheFontAndWrapInTheirBox) {
    eng::setAssetRoot(BREWHAVEN_ASSET_DIR);
    eng::RefPtr<eng::Label> wide = eng::Label::create("WWWW", "MarkerFelt.ttf", 20);
    eng::RefPtr<eng::Label> narrow = eng::Label::create("iiii", "MarkerFelt.ttf", 20);
    if (wide->fontPath().empty()) GTEST_SKIP() << "no generated fonts";
    EXPECT_GT(wide->contentSize().width, 1.5f * narrow->contentSize().width);
    EXPECT_GT(wide->contentSize().height, 15);
    const char* text =
        "Starting a new game will delete your save. Do you wish to start a new game?";
    eng::RefPtr<eng::Label> boxed = eng::Label::create(text, "MarkerFelt.ttf", 14, 200);
    eng::RefPtr<eng::Label> line = eng::Label::create(text, "MarkerFelt.ttf", 14);
    // A boxed label reports the width of its box, not that of its longest line. The height then
    // shows the wrapping, being more than one and a half times that of the same text on one line.
    EXPECT_FLOAT_EQ(boxed->contentSize().width, 200);
    EXPECT_GT(boxed->lines().size(), 1u);
    EXPECT_GT(boxed->contentSize().height, line->contentSize().height * 1.5f);
    for (const eng::TextLine& l : boxed->lines()) {
        EXPECT_LE(l.width, 200.5f) << l.text;
        EXPECT_NEAR(l.baseline.x, (200 - l.width) / 2, 0.01) << "centred";
    }
}

}  // namespace

namespace {

// Call-backs that tear down what is calling them must not crash the engine.
TEST_F(SceneGraphTest, CallbacksMayTearDownWhatCallsThem) {
    // A touch handler that drops its own listener while claiming the touch.
    eng::Node* n = eng::Node::create();
    scene->addChild(n);
    eng::TouchHandlers h;
    // Clearing the handlers may destroy this very lambda, so nothing captured is used after the
    // call. The touch is still claimed, and the move and end that follow find no listener. Getting
    // through them without a crash is the check.
    h.began = [n](const eng::Touch&) {
        n->clearTouchHandlers();
        return true;
    };
    n->setTouchHandlers(h);
    touch(eng::TouchPhase::Began, 10, 10);
    touch(eng::TouchPhase::Moved, 12, 12);
    touch(eng::TouchPhase::Ended, 12, 12);

    // A menu item taken out of its menu while the finger is on it.
    int fired = 0;
    eng::MenuItemSprite* item = eng::MenuItemSprite::create(
        eng::ColorLayer::create({0, 0, 0, 255}, 40, 40), nullptr, [&](eng::Ref*) { ++fired; });
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(100, 100);
    scene->addChild(menu);
    touch(eng::TouchPhase::Began, 100, 100);
    // The item may be freed by the step that follows, so the pointer is not used again. The
    // release lands where the item was, yet its call-back must not run and the menu must find
    // nothing there.
    item->removeFromParent();
    step();
    touch(eng::TouchPhase::Ended, 100, 100);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(menu->itemAt({100, 100}), nullptr);

    // A leave hook that adds a sibling and re-sorts its parent.
    struct AddsOnExit : eng::Node {
        void onExit() override {
            // All 64 new siblings have z 0 or lower and sort ahead of the leaving node at 5, so
            // its place in the list shifts in the middle of its own removal. The 64 children left
            // at the end show that the right one was taken out.
            for (int i = 0; i < 64; ++i) parent()->addChild(eng::Node::create(), -i);
            (void)parent()->children();
            eng::Node::onExit();
        }
    };
    eng::Node* holder = eng::Node::create();
    scene->addChild(holder);
    eng::Node* leaving = eng::create<AddsOnExit>();
    holder->addChild(leaving, 5);
    holder->removeChild(leaving);
    EXPECT_EQ(holder->children().size(), 64u);

    // A repeat of an action that takes no time runs once a frame.
    int calls = 0;
    // An action without duration can never use up the frame's time, so repeating until the time is
    // spent would not end. Two steps must give exactly two calls.
    holder->runAction(eng::RepeatForever::create(eng::CallFunc::create([&] { ++calls; })));
    step();
    step();
    EXPECT_EQ(calls, 2);
}

// An interruption pauses a level in play through its back key, and nothing else:
// not a screen that is no level, not a level paused already (its back key would
// resume it), not one another scene is replacing (the pause would outlive it).
TEST_F(SceneGraphTest, AnInterruptionPausesOnlyALevelInPlay) {
    struct Level : eng::Scene {
        bool pausesOnInterruption() const override { return true; }
    };
    struct Case {
        const char* name;
        bool level, pausedAlready, beingReplaced;
        bool sent;  // the back key reached the scene
    };
    const Case cases[] = {
        {"a level in play", true, false, false, true},
        {"a screen that is no level", false, false, false, false},
        {"a paused level", true, true, false, false},
        {"a level being replaced", true, false, true, false},
    };
    eng::Stage& stage = eng::Stage::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Scene* running = c.level ? eng::create<Level>() : eng::Scene::create();
        int backs = 0;
        running->setBackHandler([&] {
            ++backs;
            stage.pause();
        });
        stage.replaceScene(running);
        step();
        if (c.pausedAlready) stage.pause();
        if (c.beingReplaced) stage.replaceScene(eng::Scene::create());
        EXPECT_EQ(stage.interrupt(), c.sent);
        EXPECT_EQ(backs, c.sent ? 1 : 0);
        EXPECT_EQ(stage.isPaused(), c.sent || c.pausedAlready);
        stage.resume();
        step();
    }
}

}  // namespace
