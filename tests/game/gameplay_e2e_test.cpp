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
    drag << "down 281 115\nmove 283 117\nup " << cx << " " << cy
         << "\nwait 0.5\ndump\nwait 0.6\ndump\n";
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

    std::vector<const JsonValue*> trees = testsupport::eventsOf(served.events, "tree");
    ASSERT_EQ(trees.size(), 2u);
    const JsonValue& after = (*trees[0])["root"];
    EXPECT_FALSE(testsupport::nodesWithText(after, "10").empty()) << "the score shows 10 points";
    EXPECT_FALSE(testsupport::nodesWithText(after, "2x").empty());
    EXPECT_EQ(testsupport::shownNodes(after, "+10").size(), 1u) << "the points rise";
    EXPECT_TRUE(testsupport::nodesWithText((*trees[1])["root"], "+10").empty()) << "and go";
}

// The effects of EVENTS other than the clicks, in order.
std::vector<std::string> effectsOf(const std::vector<JsonValue>& events) {
    std::vector<std::string> out;
    for (const JsonValue* e : testsupport::eventsOf(events, "audio"))
        if ((*e)["op"].str == "effect" && (*e)["file"].str != "click_button.mp3")
            out.push_back((*e)["file"].str);
    return out;
}

// The shown customer faces of ROOT.
std::vector<std::string> faces(const JsonValue& root) {
    std::vector<const JsonValue*> found;
    testsupport::collectNodes(
        root,
        [](const JsonValue& n) {
            return n["shown"].boolean && n["image"].str.rfind("rt_", 0) == 0 &&
                   n["image"].str != "rt_score.png" && n["image"].str != "rt_counter.png" &&
                   n["image"].str != "rt_trash.png";
        },
        found);
    std::vector<std::string> out;
    for (const JsonValue* n : found) out.push_back((*n)["image"].str);
    return out;
}

// The first customer of a seeded level: milk before a cup is refused, the other coffee
// is refused at the counter, and left waiting the customer walks off; each is heard.
TEST(GameplayEndToEnd, MistakesAndAWalkOffAreAnswered) {
    testsupport::GrowingScript level = toMainMenu();
    ASSERT_TRUE(level.tapShown("bh_menu_start.png", 0.5));
    ASSERT_TRUE(level.tapShown("bh_menu_normal.png", 9.0));
    JsonValue shop = level.dump();
    std::vector<std::string> waiting = faces(shop);
    ASSERT_EQ(waiting.size(), 1u);
    ASSERT_NE(waiting[0].find("_tired.png"), std::string::npos);
    std::string name = waiting[0].substr(3, waiting[0].size() - 3 - 10);
    double cx = 0, cy = 0, bx = 0, by = 0;
    std::vector<const JsonValue*> customer = testsupport::shownNodes(shop, waiting[0]);
    std::tie(cx, cy) = testsupport::boxCentre(*customer[0]);
    bool wantsOneShot = centreOf(shop, "cup_coffee_1.png", bx, by);

    ASSERT_TRUE(level.tapShown("milkcan.png", 0.1));
    ASSERT_TRUE(level.tapShown("cups_stack.png", 0.1));
    ASSERT_TRUE(level.tapShown(wantsOneShot ? "machine_right.png" : "machine_left.png", 0.1));
    std::ostringstream drag;
    drag << "down 281 115\nmove 283 117\nup " << cx << " " << cy << "\nframes 1\ndump\n"
         << "wait 1\ndump\n";
    level.add(drag.str());
    testsupport::HeadlessRun refused = level.run();
    EXPECT_EQ(effectsOf(refused.events),
              (std::vector<std::string>{"order.mp3", "Refused_tap.mp3", "swoosh.mp3", "coffee.mp3",
                                        "swoosh.mp3", "Wrong_serve.mp3"}));
    std::vector<const JsonValue*> trees = testsupport::eventsOf(refused.events, "tree");
    ASSERT_EQ(trees.size(), 2u);
    EXPECT_EQ(faces((*trees[0])["root"]), std::vector<std::string>{"rt_" + name + "_mad.png"});
    EXPECT_EQ(faces((*trees[1])["root"]), std::vector<std::string>{"rt_" + name + "_tired.png"});

    // Nobody serves them: 13 patience steps of 7 s after the order, they walk off.
    testsupport::HeadlessRun gone = level.run("wait 90\n");
    std::vector<std::string> all = effectsOf(gone.events);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back(), "Walk_off.mp3");
    EXPECT_EQ(std::count(all.begin(), all.end(), "Walk_off.mp3"), 1);
}

}  // namespace
