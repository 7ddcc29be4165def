#include <gtest/gtest.h>

#include <algorithm>

#include "cafe/GameEngine.h"
#include "cafe/RunState.h"
#include "flow_helpers.h"
#include "gameplay_fixture.h"

namespace gameplaytest {
namespace {

using testsupport::boxCentre;
using testsupport::nodesWithText;

class GameplayClockTest : public GameplayFixture {
protected:
    long entered = 0;

    void startClock(const Level& level) {
        startLevel(level);
        entered = frame;  // the entering frame already counts for the clock
    }
    // Runs up to and including the frame of clock tick N (0.1 s each).
    void runToTick(long n) { runFrames(entered - 1 + 6 * n - frame); }
    // Whole ticks so far, rounded down, plus one. With five frames counted, 5 / 6 + 1 = 1, so one
    // more frame runs; with six, 6 / 6 + 1 = 2, so six run. It always moves on by one to six
    // frames.
    void runToNextTick() { runToTick((frame - entered + 1) / 6 + 1); }

    // The sound, ad, store and scene events, one short line each.
    std::vector<std::string> happenings() const {
        std::vector<std::string> out;
        for (const JsonValue& e : events()) {
            const std::string& ev = e["ev"].str;
            // Sound effects and the ad status queries are left out, so a click or a check for a
            // loaded ad doesn't disturb comparisons of order.
            if (ev == "audio" && e["op"].str != "effect") out.push_back("audio " + e["op"].str);
            if (ev == "ad" && e["op"].str != "is-loaded" && e["op"].str != "status")
                out.push_back(e["service"].str + " " + e["op"].str);
            if (ev == "scene") out.push_back("scene " + e["name"].str);
            if (ev == "set") out.push_back("set " + e["key"].str);
        }
        return out;
    }
    // The level's end begins by stopping the music, then taking both banners down.
    void expectMusicThenBannersStopFirst() const {
        // Looks at the start of the whole trace, so the caller must clear it right before the
        // level ends.
        std::vector<std::string> h = happenings();
        // Guards begin() + 3 below. A failed ASSERT leaves only this helper, and the calling test
        // goes on.
        ASSERT_GE(h.size(), 3u);
        EXPECT_EQ(
            std::vector<std::string>(h.begin(), h.begin() + 3),
            (std::vector<std::string>{"audio stop-music", "MoPub hide-banner", "AdMob hide"}));
    }
    bool happened(const std::string& what) const {
        for (const std::string& h : happenings())
            if (h == what) return true;
        return false;
    }
};

TEST_F(GameplayClockTest, BuildShowsTheBannerLogsAndStartsTheMusic) {
    cafe::run().isHard = true;
    startLevel({.hard = true});
    std::vector<std::string> seen;
    for (const JsonValue& e : events()) {
        if (e["ev"].str == "ad") seen.push_back(e["service"].str + " " + e["op"].str);
        // rfind from position 0 matches only at the start of the text, so this picks the log lines
        // that begin with isHard.
        if (e["ev"].str == "log" && e["text"].str.rfind("isHard", 0) == 0)
            seen.push_back(e["text"].str);
        if (e["ev"].str == "audio") seen.push_back(e["op"].str + " " + e["file"].str);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"AdMob show", "AdMob is-loaded", "MoPub hide-banner",
                                              "isHard---GP------- = true\n", "music Ingame.ogg"}));
}

TEST_F(GameplayClockTest, ClockRunsOutAfter180SecondsAndLosesTheRun) {
    startClock({});
    EXPECT_EQ(stripShows(strip::kTimer), "180.0");
    runToTick(1);
    EXPECT_EQ(stripShows(strip::kTimer), "179.9");
    runToTick(1799);
    EXPECT_EQ(stripShows(strip::kTimer), "0.1");
    store->setInt("levelSave", 6);  // a run saved at an earlier level-up
    clearTrace();
    runToTick(1800);
    // the double subtraction ends a hair below zero: the last frame still reads 0.0
    EXPECT_EQ(stripShows(strip::kTimer), "0.0");
    // the lost run is over in the same flush that records the score, so quitting
    // during the game-over picture leaves nothing to continue
    std::vector<std::string> saved;
    for (const JsonValue& e : events())
        if (e["ev"].str == "set" || e["ev"].str == "flush")
            saved.push_back(e["ev"].str == "flush" ? "flush" : e["key"].str);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.front(), "levelSave");
    EXPECT_EQ(saved.back(), "flush");
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "flush"), 1);
    EXPECT_EQ(flowtest::reopenStore(dataDir.path())->getInt("levelSave"), 0);
    runFrames(1);
    EXPECT_EQ(sceneName(), "GameOver");
    expectMusicThenBannersStopFirst();
    EXPECT_TRUE(happened("set highScore1Save"));
}

TEST_F(GameplayClockTest, GoalOnTheLastTickIsAWin) {
    startClock({.goal = 40});
    runToTick(1799);
    cafe::run().score = 40;
    int won = GameEngine::GAME_LEVEL_UP;
    clearTrace();
    runToTick(1800);
    EXPECT_EQ(stripShows(strip::kTimer), "0.1");
    runFrames(1);
    EXPECT_EQ(sceneName(), "ResultsScreen");
    EXPECT_FALSE(happened("scene GameOver"));
    // Stored as won: the next level is the one to continue.
    EXPECT_EQ(flowtest::reopenStore(dataDir.path())->getInt("levelSave"), 2);
    EXPECT_EQ(GameEngine::GAME_LEVEL_UP, won + 1);
}

TEST_F(GameplayClockTest, WinningStopsEveryTimerButLetsWalksFinish) {
    startClock({.number = 4, .goal = 40});
    arrive(1, {0, 1, 0, 0, 0, 0});  // cake none, milk none, no syrup
    scripted.push({1, 0, 0, 0, 0, 0});
    // The second customer has only just set off when the win comes, at most six frames later, so
    // the walk must still be under way.
    scene->addCustomer2();
    cafe::run().score = 40;
    runToNextTick();
    EXPECT_EQ(sceneName(), "GameplayScene");
    for (const char* key : {"sceneLoop", "winLoop", "timerLoop", "hideCus1Order", "showCus1Order"})
        EXPECT_FALSE(scene->isScheduled(key)) << key;
    EXPECT_GT(scene->place(2).customerSprite->numberOfRunningActions(), 0u);
}

TEST_F(GameplayClockTest, EveryThirdWinEndsWithTheFullScreenAd) {
    for (int before : {0, 2}) {
        // The win raises the counter to 1 in the first round and to 3 in the second, and only the
        // 3 is due for an ad. A goal of 0 is met from the start, so the win comes on the first
        // tick.
        GameEngine::GAME_LEVEL_UP = before;
        startClock({.goal = 0});
        clearTrace();
        runToTick(1);
        bool due = before == 2;
        EXPECT_EQ(happened("audio stop-music"), due) << before;
        EXPECT_EQ(happened("AdMob show"), due) << before;  // the loaded full-screen unit
        runFrames(1);
        EXPECT_EQ(sceneName(), "ResultsScreen");
    }
}

TEST_F(GameplayClockTest, PausingCostsNoTime) {
    startClock({.spawnRate = 3.0f});
    // Draws for a customer who would come if the spawn loop ran on during the pause. The level
    // itself plays for about 2 s in all, less than the spawn rate of 3 s.
    scripted.push({0, 0, 0, 0, 0});
    runToTick(10);
    EXPECT_EQ(stripShows(strip::kTimer), "179.0");
    tap(240, 315);
    ASSERT_TRUE(stage().isPaused());
    eng::Node* overlay = scene->getChildByTag(23);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->opacity(), 100);
    EXPECT_EQ(overlay->z(), 70);
    EXPECT_EQ(overlay->contentSize(), eng::Size(480, 320));
    {
        // The node pointers point into this tree, so they are used only inside the block that
        // holds it.
        JsonValue root = tree();
        auto resume = nodesWithText(root, "RESUME"), quit = nodesWithText(root, "SAVE & QUIT");
        ASSERT_FALSE(resume.empty());
        ASSERT_FALSE(quit.empty());
        auto [rx, ry] = boxCentre(*resume[0]);
        auto [qx, qy] = boxCentre(*quit[0]);
        EXPECT_NEAR(rx, 240, 0.01);
        EXPECT_NEAR(qx, 240, 0.01);
        EXPECT_GT(ry, qy);
        // The two buttons lie at equal distances above and below the middle of the screen, 320 / 2
        // = 160.
        EXPECT_NEAR((ry + qy) / 2, 160, 0.01);
    }
    clearTrace();
    tap(240, 315);  // a second pause only clicks
    EXPECT_EQ(effects(), std::vector<std::string>{"click_button.mp3"});
    // Ten times 60 ticks would pass here if the clock were running.
    wait(60);
    EXPECT_EQ(stripShows(strip::kTimer), "179.0");
    EXPECT_EQ(scene->customersPresent(), 0);
    tapShown("RESUME");
    EXPECT_FALSE(stage().isPaused());
    EXPECT_EQ(scene->getChildByTag(23), nullptr);
    wait(1);
    EXPECT_EQ(stripShows(strip::kTimer), "178.0");
}

TEST_F(GameplayClockTest, SaveAndQuitTearsTheLevelDownAndOpensTheMenu) {
    startClock({});
    runFrames(3);
    tap(240, 315);  // the clock is one frame short of a tick when it freezes
    ASSERT_TRUE(stage().isPaused());
    clearTrace();
    tapShown("SAVE & QUIT");  // resumes: that frame would have ticked
    EXPECT_EQ(cafe::run().gameTimer, 180.0f) << "the clock ran on after the level was torn down";
    EXPECT_FALSE(stage().isPaused());
    EXPECT_TRUE(scene->children().empty());
    runFrames(1);
    EXPECT_EQ(sceneName(), "MainMenuScreen");
    expectMusicThenBannersStopFirst();
    EXPECT_FALSE(happened("set levelSave"));
}

}  // namespace
}  // namespace gameplaytest
