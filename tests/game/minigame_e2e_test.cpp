// End to end through the headless runner: from the main menu into the catch
// minigame, a first level won by tapping the zones of the belts the cupcakes
// come on, the level-complete screen, a second level lost to three misses, the
// game over, the board and back out to the main menu.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/GrowingScript.h"
#include "support/TraceTools.h"

namespace {

using testsupport::JsonValue;

// A point inside each belt's touch zone, clear of the other three (belts 1 to 4:
// top left, top right, bottom left, bottom right).
const std::pair<double, double> kZonePoint[4] = {{64, 231}, {418, 229}, {64, 139}, {418, 137}};

// Belts of the cupcakes travelling in a tree (their tags 1 to 12 give the belt).
std::vector<int> cupcakeBelts(const JsonValue& root) {
    std::vector<const JsonValue*> cakes;
    testsupport::collectNodes(
        root,
        [](const JsonValue& n) {
            int tag = static_cast<int>(n["tag"].number);
            return n["type"].str == "sprite" && tag >= 1 && tag <= 12 &&
                   n["image"].str.rfind("cake_", 0) == 0;
        },
        cakes);
    std::vector<int> belts;
    for (const JsonValue* c : cakes)
        belts.push_back((static_cast<int>((*c)["tag"].number) - 1) / 3 + 1);
    return belts;
}

// Plays of EFFECT, up to the first entry of the scene UNTIL when one is named.
int count(const std::vector<JsonValue>& events, const std::string& effect,
          const std::string& until = "") {
    int n = 0;
    for (const JsonValue& e : events) {
        if (!until.empty() && e["ev"].str == "scene" && e["name"].str == until) break;
        n += e["ev"].str == "audio" && e["op"].str == "effect" && e["file"].str == effect;
    }
    return n;
}

// What the level's own counters read: its number, the catches and the goal ("" each
// when the level shows none).
struct Counters {
    std::string level, caught, goal;
    bool operator==(const Counters&) const = default;
};
Counters counters(const JsonValue& root) {
    std::vector<const JsonValue*> found;
    testsupport::collectNodes(
        root, [](const JsonValue& n) { return n["class"].str == "EGLevelCounters"; }, found);
    Counters out;
    if (found.size() != 1) return out;
    std::vector<std::string> digits, words;
    for (const JsonValue& c : (*found[0])["children"].array)
        (c["type"].str == "atlas-label" ? digits : words).push_back(c["text"].str);
    if (digits.size() != 3 || words != std::vector<std::string>{"LEVEL", "/"}) return out;
    return {digits[0], digits[1], digits[2]};
}

std::string lastScene(const std::vector<JsonValue>& events) {
    std::vector<std::string> names = testsupport::sceneNames(events);
    return names.empty() ? "" : names.back();
}

TEST(MinigameEndToEnd, WinALevelByTapsThenLoseTheRunAndLeave) {
    testsupport::GrowingScript s(
        "frame 960 640\n"
        "set int app_installed 1\n"
        "seed 11\n"
        "start\n"
        "wait 8.2\n");  // splash, then the main menu's buttons
    ASSERT_TRUE(s.tapShown("bh_menu_minigame.png", 0.1));
    ASSERT_TRUE(s.tapShown("Start Game", 0.1));
    ASSERT_TRUE(s.tapShown("bh_menu_start.png", 0.1));
    testsupport::HeadlessRun r = s.run();
    ASSERT_EQ(testsupport::sceneNames(r.events),
              (std::vector<std::string>{"SplashScreen", "MainMenuScreen", "EGMainMenu", "EGHowTo",
                                        "EGGameplayScene"}));

    // Level 1: one cupcake at a time, never twice running on the same belt, so each
    // new one shows on a belt the girl is not at. Watch in steps of 0.1 s and send
    // her there as soon as it shows.
    const int kSteps = 80;
    std::string watch;
    for (int i = 0; i < kSteps; ++i) watch += "wait 0.1\ndump\n";
    int girlBelt = 1;
    bool won = false;
    for (int round = 0; round < 12 && !won; ++round) {
        r = s.run(watch);
        std::vector<const JsonValue*> dumps = testsupport::eventsOf(r.events, "tree");
        ASSERT_EQ(dumps.size(), static_cast<size_t>(kSteps));
        if (round == 0) {
            EXPECT_EQ(counters((*dumps[0])["root"]), (Counters{"1", "0", "10"}))
                << "the first level reads LEVEL 1, 0 / 10";
        }
        int step = 0;
        int belt = 0;
        for (; step < kSteps && belt == 0; ++step) {
            const JsonValue& root = (*dumps[step])["root"];
            if (root["class"].str == "EGResultsScene") {
                won = true;
                break;
            }
            for (int b : cupcakeBelts(root))
                if (b != girlBelt) belt = b;
        }
        if (won) break;
        ASSERT_NE(belt, 0) << "no cupcake came for 8 s";
        std::ostringstream tap;
        tap << "wait " << step * 0.1 << "\ntap " << kZonePoint[belt - 1].first << " "
            << kZonePoint[belt - 1].second << "\n";
        s.add(tap.str());
        girlBelt = belt;
    }
    ASSERT_TRUE(won) << "level 1 was not won";
    // The last catch, 7 s of level-complete screen, then level 2.
    s.add("wait 12\n");
    r = s.run("dump\n");
    EXPECT_EQ(counters(testsupport::lastTree(r.events)), (Counters{"2", "0", "15"}))
        << "the second level reads LEVEL 2, 0 / 15";
    EXPECT_EQ(count(r.events, "BH_land_in_basket.mp3", "EGResultsScene"), 10);
    EXPECT_EQ(count(r.events, "BH_splat.m4a", "EGResultsScene"), 0) << "won without a miss";
    std::vector<std::string> scenes = testsupport::sceneNames(r.events);
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "EGResultsScene");
    EXPECT_EQ(scenes.back(), "EGGameplayScene") << "level 2 follows the level-complete screen";
    bool savedLevel2 = false;
    for (const JsonValue* e : testsupport::eventsOf(r.events, "set"))
        savedLevel2 |= (*e)["key"].str == "egLevelSave" && (*e)["value"].number == 2;
    EXPECT_TRUE(savedLevel2);

    // Level 2, hands off: the girl still catches what comes down her belt, the rest
    // splat until the third miss ends the run.
    r = s.run("wait 90\n");
    ASSERT_EQ(lastScene(r.events), "EGHighScores");
    EXPECT_EQ(count(r.events, "BH_splat.m4a"), 3);
    scenes = testsupport::sceneNames(r.events);
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_EQ(scenes[scenes.size() - 3], "EGGameplayScene");
    EXPECT_EQ(scenes[scenes.size() - 2], "EGGameOver");
    int caught = count(r.events, "BH_land_in_basket.mp3");
    bool cleared = false, best = false;
    for (const JsonValue* e : testsupport::eventsOf(r.events, "set")) {
        cleared |= (*e)["key"].str == "egLevelSave" && (*e)["value"].number == 0;
        best |= (*e)["key"].str == "EG_highScore1Save" && (*e)["value"].number == caught;
    }
    EXPECT_TRUE(cleared) << "the game over clears the saved run";
    EXPECT_TRUE(best) << "the run's " << caught << " catches head the board";

    s.add("wait 90\n");
    ASSERT_TRUE(s.tapShown("btn_back_up.png", 0.1));
    ASSERT_TRUE(s.tapShown("btn_back_up.png", 0.1));
    r = s.run();
    scenes = testsupport::sceneNames(r.events);
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(scenes.end() - 3, scenes.end()),
              (std::vector<std::string>{"EGHighScores", "EGMainMenu", "MainMenuScreen"}));
}

}  // namespace
