// End to end through the headless runner: a seeded first level, one customer
// served by tapping the stations the bubble asks for and dragging the tray.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "support/GrowingScript.h"
#include "support/TraceTools.h"

namespace {

using testsupport::JsonValue;

// Through the splash to the main menu's buttons, on a seeded first level.
testsupport::GrowingScript toMainMenu() {
    return testsupport::GrowingScript(
        "frame 960 640\n"
        "set int app_installed 1\n"
        "seed 7\n"
        "start\n"
        "wait 8.2\n");
}

// The centre of the first shown node of ROOT showing IMAGE; false when there is none.
bool centreOf(const JsonValue& root, const std::string& image, double& x, double& y) {
    std::vector<const JsonValue*> found = testsupport::shownNodes(root, image);
    if (found.empty()) return false;
    std::tie(x, y) = testsupport::boxCentre(*found[0]);
    return true;
}

TEST(GameplayEndToEnd, FirstCustomerIsServedFromTheBubble) {
    testsupport::GrowingScript level = toMainMenu();
    ASSERT_TRUE(level.tapShown("bh_menu_start.png", 0.5));
    ASSERT_TRUE(level.tapShown("bh_menu_normal.png", 9.0));  // first spawn at 3 s, walk 5 s

    JsonValue shop = level.dump();
    double cx = 0, cy = 0;
    std::string customer;
    std::vector<const JsonValue*> customers;
    testsupport::collectNodes(
        shop,
        [](const JsonValue& n) {
            return n["shown"].boolean && n["image"].str.rfind("rt_", 0) == 0 &&
                   n["image"].str.find("_tired.png") != std::string::npos;
        },
        customers);
    ASSERT_EQ(customers.size(), 1u) << "one customer has come in";
    std::tie(cx, cy) = testsupport::boxCentre(*customers[0]);
    double bx = 0, by = 0;
    bool oneShot = centreOf(shop, "cup_coffee_1.png", bx, by);
    bool twoShots = centreOf(shop, "cup_coffee_2.png", bx, by);
    ASSERT_NE(oneShot, twoShots) << "a level-1 bubble shows one coffee";
    // The bubble's pictures stand 58 to 60 left of their customer, above the counter.
    EXPECT_GE(cx - bx, 57.9);
    EXPECT_LE(cx - bx, 60.1);
    EXPECT_NEAR(by, 227, 0.01);
    bool milk = centreOf(shop, "cup_milk.png", bx, by);

    std::vector<std::string> stations = {"cups_stack.png",
                                         oneShot ? "machine_left.png" : "machine_right.png"};
    if (milk) stations.push_back("milkcan.png");
    for (const std::string& s : stations) ASSERT_TRUE(level.tapShown(s, 0.1)) << s;
    std::ostringstream drag;
    drag << "down 281 115\nmove 283 117\nup " << cx << " " << cy << "\nwait 0.1\ndump\n";
    testsupport::HeadlessRun served = level.run(drag.str());

    std::vector<std::string> effects;
    for (const JsonValue* e : testsupport::eventsOf(served.events, "audio"))
        if ((*e)["op"].str == "effect" && (*e)["file"].str != "click_button.mp3")
            effects.push_back((*e)["file"].str);
    std::vector<std::string> expected = {"order.mp3", "swoosh.mp3", "coffee.mp3"};
    if (milk) expected.push_back("Soup_FX.mp3");
    expected.push_back("swoosh.mp3");
    ASSERT_EQ(effects.size(), expected.size() + 1) << "the voice comes last";
    EXPECT_EQ(std::vector<std::string>(effects.begin(), effects.end() - 1), expected);
    const std::vector<std::string> voices = {"thanks_male.mp3", "woo_hoo.mp3", "yum.mp3",
                                             "Thank_you.mp3", "Cool_male.mp3"};
    EXPECT_NE(std::find(voices.begin(), voices.end(), effects.back()), voices.end())
        << effects.back();

    const JsonValue& after = testsupport::lastTree(served.events);
    EXPECT_FALSE(testsupport::nodesWithText(after, "10").empty()) << "the score shows 10 points";
    EXPECT_FALSE(testsupport::nodesWithText(after, "2x").empty());
}

}  // namespace
