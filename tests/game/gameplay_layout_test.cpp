/*
 * Checks what a freshly built level puts on screen: its stations and shelves, the shop picture,
 * the starting numbers of the top strip, the fitted sizes of layered sprites and the room left for
 * a notch. The tests build levels through startLevel, which sets the run state and runs one frame,
 * then read the dumped node tree or the live sprites. Where a test loops over cases, the level is
 * rebuilt each round, so the tree is dumped again after every startLevel.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/View.h"
#include "gameplay_fixture.h"
#include "ui/Layout.h"

namespace gameplaytest {
namespace {

using testsupport::boxCentre;
using testsupport::nodesWithImage;

class GameplayLayoutTest : public GameplayFixture {
protected:
    // One match is enough, because a button can hold its picture more than once.
    bool shows(const JsonValue& root, const std::string& image) {
        return !nodesWithImage(root, image).empty();
    }
};

const char* const kAlways[] = {"machine_left.png", "machine_right.png", "milkcan.png",
                               "cups_stack.png", "rt_trash.png"};
// Absent on level 1 of a normal run and present on level 1 of a hard one.
const char* const kUnlocked[] = {"whip_bottle.png",    "bottle_chocolate.png", "bottle_berry.png",
                                 "bottle_caramel.png", "pitcher_green.png",    "pitcher_red.png",
                                 "bh_shelf_top.png",   "bh_shelf_mid.png",     "bh_shelf_bot.png"};

// Level 1 of a normal run shows only the coffee stations; a hard run shows every
// station from level 1 on.
TEST_F(GameplayLayoutTest, LevelOneShowsTheStationsOfItsDifficulty) {
    struct Case {
        const char* name;
        bool hard;
        std::vector<std::string> hidden;  // besides kUnlocked when they are locked
    };
    // The normal run must also lack the cupcake and lemon shelf pictures, which
    // ShelvesFollowTheLevel expects from levels 2 and 5. The hard case adds no such demand.
    const Case cases[] = {{"normal", false, {"bh_shelf_cupcake.png", "bh_shelf_lemon.png"}},
                          {"hard", true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startLevel({.hard = c.hard});
        JsonValue root = tree();
        for (const char* image : kAlways) EXPECT_TRUE(shows(root, image)) << image;
        // Comparing with c.hard tests both directions: the normal run fails on a picture that is
        // there, the hard run on one that is missing.
        for (const char* image : kUnlocked) EXPECT_EQ(shows(root, image), c.hard) << image;
        for (const std::string& image : c.hidden) EXPECT_FALSE(shows(root, image)) << image;
    }
}

TEST_F(GameplayLayoutTest, ShelvesFollowTheLevel) {
    struct Case {
        int level;
        std::vector<std::string> shelves;
    };
    // A shelf's picture depends on how many are out: one shelf uses the cupcake picture, two use
    // top and lemon, three use top, mid and bot.
    const Case cases[] = {{2, {"bh_shelf_cupcake.png"}},
                          {5, {"bh_shelf_top.png", "bh_shelf_lemon.png"}},
                          {11, {"bh_shelf_top.png", "bh_shelf_mid.png", "bh_shelf_bot.png"}}};
    for (const Case& c : cases) {
        startLevel({.number = c.level});
        JsonValue root = tree();
        // Presence alone would miss a surplus shelf, so the total is compared too. Level 5 expects
        // two pictures, 2 + 2 = 4; a third would make it 6.
        int count = 0;
        for (const char* image : {"bh_shelf_cupcake.png", "bh_shelf_top.png", "bh_shelf_lemon.png",
                                  "bh_shelf_mid.png", "bh_shelf_bot.png"})
            count += shows(root, image) ? 2 : 0;  // normal and pressed picture
        for (const std::string& s : c.shelves) EXPECT_TRUE(shows(root, s)) << c.level << " " << s;
        EXPECT_EQ(count, 2 * int(c.shelves.size())) << "level " << c.level;
    }
}

TEST_F(GameplayLayoutTest, ShopPictureByLevelType) {
    // Types 0 and 9 expect the same picture as type 8.
    const std::pair<int, const char*> cases[] = {{1, "bh_bg_shop1.png"}, {2, "bg_beach_iphone.png"},
                                                 {7, "bh_bg_shop4.png"}, {8, "bh_bg_shop5.png"},
                                                 {0, "bh_bg_shop5.png"}, {9, "bh_bg_shop5.png"}};
    for (auto [type, picture] : cases) {
        startLevel({.type = type});
        EXPECT_TRUE(shows(tree(), picture)) << "type " << type;
    }
}

TEST_F(GameplayLayoutTest, StripStartsAtFullClockAndSingleMultiplier) {
    // prepareLevel leaves the multiplier alone, so the 1x below has to come from building the
    // level.
    cafe::run().multiplier = 6;  // left over from a previous level
    startLevel({.number = 4, .goal = 270});
    EXPECT_EQ(stripShows(strip::kTimer), "180.0");
    EXPECT_EQ(stripShows(strip::kMultiplier), "1x");
    EXPECT_EQ(stripShows(strip::kGoal), "270");
    EXPECT_EQ(stripShows(strip::kLevel), "4");
    EXPECT_EQ(stripShows(strip::kScore), "0");
    // prepareLevel sets timeLeft, not gameTimer, so the level itself must start this clock. One
    // frame is too short for a 0.1 s tick.
    EXPECT_EQ(cafe::run().gameTimer, 180.0f);
}

TEST_F(GameplayLayoutTest, PauseButtonSitsOnTheMiddleOfTheTopEdge) {
    startLevel({});
    JsonValue root = tree();
    auto buttons = nodesWithImage(root, "button_pause.png");
    ASSERT_FALSE(buttons.empty());
    auto [x, y] = boxCentre(*buttons[0]);
    EXPECT_NEAR(x, 240, 0.01);
    // 320 is the top of the design area, so the button's centre lies on the edge and only its
    // lower half is inside.
    EXPECT_NEAR(y, 320, 0.01);
}

// The tray and bubble layers are drawn over one another, so they share the size
// of the picture they are fitted against; so do the three customers.
TEST_F(GameplayLayoutTest, LayersShareTheirFittedSize) {
    startLevel({});
    const GameplayScene::Tray& t = scene->tray();
    float cup = t.pictures[OrderPart::Cup]->boundingBox().size.width;
    // 0.16 of the 480 design width is 76.8; the other tray layers are compared with the measured
    // cup.
    EXPECT_NEAR(cup, 0.16 * 480, 0.01);
    for (const eng::Sprite* s :
         {t.pictures[OrderPart::Drink], t.doubleShot, t.pictures[OrderPart::Milk],
          t.pictures[OrderPart::Cream], t.pictures[OrderPart::Syrup]})
        EXPECT_NEAR(s->boundingBox().size.width, cup, 0.01) << s->imageName();
    for (int n = 1; n <= 3; ++n) {
        const GameplayScene::Place& p = scene->place(n);
        EXPECT_NEAR(p.customerSprite->boundingBox().size.width, 0.14 * 480, 0.01);
        EXPECT_NEAR(p.pictures[OrderPart::Drink]->boundingBox().size.width, 0.06 * 480, 0.01);
        EXPECT_NEAR(p.pictures[OrderPart::Cake]->boundingBox().size.width, 0.09 * 480, 0.01);
    }
}

// A phone's notch in landscape (the deepest such inset is 59 CSS pixels), on either
// side: every button, station and number of a level stands clear of it, and the shop
// still covers the whole screen.
TEST_F(GameplayLayoutTest, ANotchCoversOnlyBackdrop) {
    struct Case {
        float width, height;
        eng::Rect insets;  // left, top, right, bottom
    };
    const Case cases[] = {
        {844, 390, {59, 0, 0, 21}}, {800, 360, {0, 0, 59, 21}}, {932, 430, {59, 0, 59, 21}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        setFrame(c.width, c.height);
        stage().setSafeInsets(c.insets);
        startLevel({.hard = true});
        const eng::View& view = *stage().view();
        // Pixel y grows downwards here, so the bottom inset is taken off the frame height: 390 -
        // 21 = 369. Only the x of both corners is checked below.
        eng::Vec2 safeLow =
            view.pixelToDesign({c.insets.origin.x, c.height - c.insets.size.height});
        eng::Vec2 safeHigh = view.pixelToDesign({c.width - c.insets.size.width, 0});
        float screenLeft = view.visibleOrigin().x;
        float screenRight = screenLeft + view.visibleSize().width;
        JsonValue root = tree();
        std::vector<const JsonValue*> targets, backdrops;
        testsupport::collectNodes(
            root,
            [](const JsonValue& n) {
                return n["shown"].boolean &&
                       (n["type"].str == "menu-item" || n["type"].str == "label");
            },
            targets);
        // Without this an empty list would pass the loop unchecked.
        ASSERT_FALSE(targets.empty());
        for (const JsonValue* n : targets) {
            const JsonValue& box = (*n)["box"];
            // box[0] is the left edge and box[2] the width, in design units.
            float x0 = box[size_t(0)].number;
            float x1 = x0 + box[size_t(2)].number;
            EXPECT_TRUE(x0 >= safeLow.x - 1e-3 && x1 <= safeHigh.x + 1e-3)
                << (*n)["type"].str << " " << (*n)["text"].str << " at " << x0 << ".." << x1;
        }
        testsupport::collectNodes(
            root,
            [&](const JsonValue& n) {
                // Measured against the full visible width, notch included, so a sprite that stops
                // at the safe edge doesn't count.
                const JsonValue& box = n["box"];
                return n["type"].str == "sprite" && n["shown"].boolean &&
                       box[size_t(0)].number <= screenLeft + 1e-3 &&
                       box[size_t(0)].number + box[size_t(2)].number >= screenRight - 1e-3;
            },
            backdrops);
        EXPECT_FALSE(backdrops.empty()) << "a backdrop reaches both sides of the screen";
    }
    // A notch deeper than the design area's edge: what lays out against the visible
    // rectangle starts past it.
    setFrame(844, 390);
    stage().setSafeInsets(eng::Rect(200, 0, 0, 0));
    // Only the left side moves: with no right inset the area still ends at 480, while screenRect
    // ignores the notch and keeps the view's own origin.
    EXPECT_NEAR(orgX(), stage().view()->pixelToDesign({200, 0}).x, 1e-3);
    EXPECT_NEAR(orgX() + visW(), 480, 1e-3);
    EXPECT_EQ(screenRect().origin.x, stage().view()->visibleOrigin().x);
}

}  // namespace
}  // namespace gameplaytest
