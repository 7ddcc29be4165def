// The level results screen: the shop of the finished level, decorations
// that ignore taps, and the next level 5 s later.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "cafe/GameEngine.h"
#include "cafe/ResultsScreen.h"
#include "cafe/RunState.h"
#include "flow_helpers.h"
#include "support/StageFixture.h"

namespace {

using testsupport::JsonValue;
using testsupport::shownNodes;

// Pieces that only some levels show.
const std::vector<std::string> kOptional = {
    "bh_shelf_cupcake.png", "bh_shelf_top.png",  "bh_shelf_lemon.png",   "bh_shelf_mid.png",
    "bh_shelf_bot.png",     "whip_bottle.png",   "bottle_chocolate.png", "bottle_berry.png",
    "bottle_caramel.png",   "pitcher_green.png", "pitcher_red.png"};
// Pieces every results screen shows.
const std::vector<std::string> kAlways = {"rt_counter.png", "machine_left.png", "machine_right.png",
                                          "milkcan.png",    "cups_stack.png",   "rt_trash.png"};

// Fills the shared run state and opens the results screen directly, so neither a level nor the
// engine's own path to this screen has to run first. The tests then read the node tree, the trace
// and the run state.
class ResultsFlow : public testsupport::StageFixture {
protected:
    // Builds the results screen for a finished level and runs its first frame.
    void finish(int type, int level, bool hard) {
        // The state goes in before createScene, so the screen is built for this level. Score and
        // goal are both 30, which is a goal just reached.
        cafe::RunState& r = cafe::run();
        r.newLevel = type;
        r.currentLevel = level;
        r.isHard = hard;
        r.goalIncrease = 40;
        r.goalScore = 30;
        r.score = 30;
        r.timeLeft = 180;
        run(ResultsScreen::createScene());
    }
};

// One row of the look table. Type and level are separate inputs because they part after level 8:
// level 11 is played as type 3.
struct LookCase {
    const char* name;
    int type, level;
    bool hard;
    const char* background;
    const char* banner;
    std::vector<std::string> optional;  // the optional pieces shown
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class ResultsLook : public ResultsFlow, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ResultsLook, ShowsTheShopOfTheFinishedLevel) {
    const LookCase& c = GetParam();
    finish(c.type, c.level, c.hard);
    JsonValue root = tree();
    EXPECT_EQ(shownNodes(root, c.background).size(), 1u) << c.background;
    EXPECT_EQ(shownNodes(root, c.banner).size(), 1u) << c.banner;
    for (const std::string& piece : kAlways) EXPECT_EQ(shownNodes(root, piece).size(), 1u) << piece;
    // Walks the full list rather than the case's own, so unwanted pieces are checked too:
    // NormalLevel4 must show its three and none of the other eight. A piece named in a case but
    // absent from kOptional would go unchecked, so a new piece has to be added to both.
    for (const std::string& piece : kOptional) {
        bool wanted = std::find(c.optional.begin(), c.optional.end(), piece) != c.optional.end();
        EXPECT_EQ(shownNodes(root, piece).size(), wanted ? 1u : 0u) << piece;
    }
    // The whole list is compared, so a second sound, or the same one twice, fails.
    EXPECT_EQ(effects(), std::vector<std::string>{"Level_Up.mp3"});
}

// Nine of the eleven optional pieces; the cupcake and lemon shelves are left out.
const std::vector<std::string> kAllShelvesBottlesPitchers = {
    "bh_shelf_top.png",   "bh_shelf_mid.png",     "bh_shelf_bot.png",
    "whip_bottle.png",    "bottle_chocolate.png", "bottle_berry.png",
    "bottle_caramel.png", "pitcher_green.png",    "pitcher_red.png"};

// NormalLevel1 and HardLevel1 differ only in the hard flag, which alone takes the shop from no
// optional pieces to nine. Type 9 lies past the last type: it gets the background of type 8, but
// the striped banner and no optional pieces. The names become test name suffixes, so they must be
// unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultsLook,
    ::testing::Values(
        LookCase{"NormalLevel1", 1, 1, false, "bh_bg_shop1.png", "bh_levelup_stripe.png", {}},
        LookCase{"NormalLevel4",
                 4,
                 4,
                 false,
                 "bg_jgarden_iphone.png",
                 "bh_levelup_green.png",
                 {"bh_shelf_cupcake.png", "whip_bottle.png", "bottle_chocolate.png"}},
        LookCase{
            "NormalLevel5",
            5,
            5,
            false,
            "bh_bg_shop3.png",
            "bh_levelup_stripe.png",
            {"bh_shelf_top.png", "bh_shelf_lemon.png", "whip_bottle.png", "bottle_chocolate.png"}},
        LookCase{"NormalLevel11", 3, 11, false, "bh_bg_shop2.png", "bh_levelup_stripe.png",
                 kAllShelvesBottlesPitchers},
        LookCase{"HardLevel1", 1, 1, true, "bh_bg_shop1.png", "bh_levelup_stripe.png",
                 kAllShelvesBottlesPitchers},
        LookCase{"Type8",
                 8,
                 8,
                 false,
                 "bh_bg_shop5.png",
                 "bh_levelup_green.png",
                 {"bh_shelf_top.png", "bh_shelf_lemon.png", "whip_bottle.png",
                  "bottle_chocolate.png", "bottle_berry.png", "pitcher_red.png"}},
        LookCase{"TypeOutOfRange", 9, 1, false, "bh_bg_shop5.png", "bh_levelup_stripe.png", {}}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return info.param.name; });

TEST_F(ResultsFlow, TypeEightStartsTheCycleAgain) {
    finish(8, 8, false);
    // Opening the screen leaves the type alone; it moves on only with the next level.
    EXPECT_EQ(cafe::run().newLevel, 8);
    wait(5.0);
    EXPECT_EQ(sceneName(), "GameplayScene");
    // The type wraps from 8 to 1 while the level number keeps counting, from 8 to 9.
    EXPECT_EQ(cafe::run().newLevel, 1);
    EXPECT_EQ(cafe::run().currentLevel, 9);
}

TEST_F(ResultsFlow, PiecesSitWhereAndAsLargeAsTheShopHasThem) {
    // Hard level 1 is used because it shows all the shelves and bottles measured below.
    finish(1, 1, true);
    JsonValue root = tree();
    // Both helpers take the first match without a check, so they may only be asked for pieces this
    // screen shows. In a box, index 2 is the width and index 3 the height.
    auto box = [&](const std::string& image) { return (*shownNodes(root, image)[0])["box"]; };
    auto centre = [&](const std::string& image) {
        return testsupport::boxCentre(*shownNodes(root, image)[0]);
    };
    // Centre and width in the 480 x 320 design space. A fraction is a share of the screen: 1.11 *
    // 480 is 532.8, so a background centred at 240 reaches 26.4 past each side.
    struct Place {
        const char* image;
        double x, y, width;  // width 0: not checked
    };
    const Place places[] = {
        {"bh_bg_shop1.png", 240, 0.73 * 320, 1.11 * 480},
        {"bh_levelup_stripe.png", 240, 160, 0.6 * 480},
        {"rt_counter.png", 240, 0.28 * 320, 1.11 * 480},
        {"bh_shelf_top.png", 44.9, 177, 0.22 * 480},
        {"bh_shelf_mid.png", 44.11, 134, 0.22 * 480},
        {"bh_shelf_bot.png", 44.11, 94, 0.22 * 480},
        {"whip_bottle.png", 460, 83, 0},
        {"bottle_chocolate.png", 90, 138, 0},
        {"bottle_berry.png", 145, 138, 0},
        {"bottle_caramel.png", 200, 138, 0},
        {"machine_left.png", 0.71 * 480, 0.381 * 320, 0.1 * 480},
        {"machine_right.png", 0.81 * 480, 0.379 * 320, 0},
        {"milkcan.png", 0.7 * 480, 0.19 * 320, 0.09 * 480},
        {"pitcher_green.png", 0.9 * 480, 0.35 * 320, 0.08 * 480},
        {"cups_stack.png", 0.9 * 480, 0.35 * 320, 0.08 * 480},
        {"rt_trash.png", 0.12 * 480, 0.12 * 320, 0.25 * 480},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.image);
        auto [x, y] = centre(p.image);
        EXPECT_NEAR(x, p.x, 1e-3);
        EXPECT_NEAR(y, p.y, 1e-3);
        if (p.width > 0) {
            EXPECT_NEAR(box(p.image)[2].number, p.width, 1e-3);
        }
    }
    // With its width of 532.8 from the table, this height of 182.4 fixes the counter's proportions
    // as well.
    EXPECT_NEAR(box("rt_counter.png")[3].number, 0.57 * 320, 1e-3);

    // The bottles' 0.75 is on their menus, not on the items; the whip bottle keeps its size.
    const double menuScales[][2] = {{0, 1.0}, {1, 0.75}, {2, 0.75}, {3, 0.75}};
    // Indexed by the first column of menuScales, which is a double only because it shares an array
    // with the scale; hence the cast below.
    const char* const bottles[] = {"whip_bottle.png", "bottle_chocolate.png", "bottle_berry.png",
                                   "bottle_caramel.png"};
    for (const auto& [index, scale] : menuScales) {
        const char* bottle = bottles[static_cast<int>(index)];
        SCOPED_TRACE(bottle);
        const JsonValue* menu = flowtest::menuHolding(root, bottle);
        // Stops here when no menu holds the bottle, since the next line dereferences the pointer.
        ASSERT_TRUE(menu);
        EXPECT_DOUBLE_EQ((*menu)["scale"][0].number, scale);
        // A 0.75 moved from the menu to the item could draw the bottle at the same size, so both
        // nodes are checked.
        EXPECT_DOUBLE_EQ((*flowtest::itemShowing(root, bottle))["scale"][0].number, 1.0);
    }
    // The right machine copies the left one's scale instead of fitting its own width.
    EXPECT_DOUBLE_EQ((*flowtest::itemShowing(root, "machine_right.png"))["scale"][0].number,
                     (*flowtest::itemShowing(root, "machine_left.png"))["scale"][0].number);
}

TEST_F(ResultsFlow, TapsDoNothingAndTheNextLevelOpensAfterFiveSeconds) {
    // Type 2 with level 4 keeps the two counters apart, so the end of the test can tell that each
    // advances by one from its own value, to 3 and 5.
    finish(2, 4, false);
    // Drops what opening the screen traced, such as its sound, so that the taps alone could fill
    // the trace.
    clearTrace();
    for (const char* piece : {"bh_shelf_cupcake.png", "bottle_chocolate.png", "rt_trash.png"}) {
        auto [x, y] = testsupport::boxCentre(*shownNodes(tree(), piece)[0]);
        tap(static_cast<float>(x), static_cast<float>(y));
    }
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(lines().empty()) << lines().front();
    // 0.1 s of taps and 4.8 s make about 4.9 s, just short of the change; the 0.2 s further down
    // carries the clock past 5 s. A longer tap or another piece in the loop would use up that
    // margin.
    wait(4.8);  // the taps took 0.1 s
    EXPECT_EQ(sceneName(), "ResultsScreen");
    EXPECT_EQ(cafe::run().currentLevel, 4);
    wait(0.2);
    EXPECT_EQ(sceneName(), "GameplayScene");
    EXPECT_EQ(cafe::run().currentLevel, 5);
    EXPECT_EQ(cafe::run().newLevel, 3);
}

}  // namespace
