// The minigame's rule book in play: combo and bonus lives, misses and the wait
// after them, the last life, and the won level with its ad schedule.
#include "cafe/GameEngine.h"
#include "minigame_fixture.h"

namespace minigametest {
namespace {

// Ad calls and music stops of the trace, in order, with their frames.
std::vector<std::string> endCalls(const std::vector<JsonValue>& events) {
    std::vector<std::string> out;
    for (const JsonValue& e : events) {
        if (e["ev"].str == "ad" && e["op"].str != "is-loaded" && e["op"].str != "status")
            out.push_back(e["service"].str + " " + e["op"].str +
                          (e["name"].isNull() ? "" : " " + e["name"].str));
        if (e["ev"].str == "audio" && e["op"].str == "stop-music") out.push_back("stop-music");
    }
    return out;
}

long frameOf(const std::vector<JsonValue>& events, const std::string& ev, const std::string& what) {
    for (const JsonValue& e : events)
        if (e["ev"].str == ev &&
            (e["file"].str == what || e["op"].str == what || e["name"].str == what))
            return static_cast<long>(e["frame"].number);
    return -1;
}

// --- combo and lives -------------------------------------------------------------

TEST_F(MinigameFixture, EveryTwentiethCatchInARowGivesALifeBackUpToThree) {
    struct Row {
        int combo, lives, catches, livesAfter;
    };
    for (const Row& r : {Row{19, 2, 1, 3}, Row{19, 3, 1, 3}, Row{19, 1, 1, 2}, Row{18, 2, 1, 2},
                         Row{39, 2, 1, 3}, Row{59, 1, 1, 2}}) {
        SCOPED_TRACE(testing::Message() << "combo " << r.combo << " lives " << r.lives);
        startLevel({.goalIncrease = 100, .combo = r.combo, .lives = r.lives});
        catchInTurn(r.catches);
        EXPECT_EQ(minigame::run().eggCombo, r.combo + r.catches);
        EXPECT_EQ(minigame::run().eggLives, r.livesAfter);
        wait(0.1);
        EXPECT_EQ(livesShown(), r.livesAfter);
    }
}

TEST_F(MinigameFixture, AStreakFromOneLifeWinsTheSecondAtTwentyAndTheThirdAtForty) {
    startLevel({.goalIncrease = 100, .lives = 1});
    catchInTurn(19);
    EXPECT_EQ(minigame::run().eggLives, 1);
    catchInTurn(1, 19);
    EXPECT_EQ(minigame::run().eggLives, 2);
    catchInTurn(19, 20);
    EXPECT_EQ(minigame::run().eggLives, 2);
    catchInTurn(1, 39);
    EXPECT_EQ(minigame::run().eggLives, 3);
    EXPECT_EQ(minigame::run().eggPoints, 40);
    EXPECT_EQ(scoreAndComboShowing("40"), 2);
}

// The display's set-up at a level's start counts the combo the last level ended on.
TEST_F(MinigameFixture, ALevelStartingOnAComboOfTwentyGivesTheBonusAgain) {
    struct Row {
        int combo, lives, livesAfter;
    };
    for (const Row& r :
         {Row{20, 2, 3}, Row{40, 1, 2}, Row{20, 3, 3}, Row{0, 2, 2}, Row{21, 2, 2}}) {
        startLevel({.combo = r.combo, .lives = r.lives});
        EXPECT_EQ(minigame::run().eggLives, r.livesAfter) << "combo " << r.combo;
    }
}

// --- misses ----------------------------------------------------------------------

TEST_F(MinigameFixture, AMissWithSeveralTravellingCostsOneLifeAndClearsThemAll) {
    startLevel({.number = 4, .spawnSpeed = 1.7f, .maxEggs = 4, .combo = 7});
    tapZone(4);
    for (int belt : {1, 2, 3}) {
        nextSpawn(belt);
        untilSpawn();
    }
    ASSERT_EQ(scene->travellingCupcakes(), 3);
    clearTrace();
    // The first one's trip ends; the other two go in the same frame.
    while (scene->travellingCupcakes() == 3) runFrames(1);
    EXPECT_EQ(scene->travellingCupcakes(), 0);
    EXPECT_TRUE(cupcakes().empty());
    EXPECT_EQ(minigame::run().eggLives, 2);
    EXPECT_EQ(minigame::run().eggCombo, 0);
    EXPECT_EQ(scoreAndComboShowing("0"), 2);
    wait(1.9);
    EXPECT_EQ(effects(), std::vector<std::string>{"BH_splat.m4a"});
    EXPECT_EQ(status().caughtThisLevel, 0);
    EXPECT_EQ(minigame::run().eggLives, 2);
}

// The splat shows 2.0 s, then spawning starts over: the first cupcake comes with the
// first tick of the restarted timer, on any belt.
TEST_F(MinigameFixture, AfterAMissTheNextCupcakeComesTwoSecondsPlusAPeriodLater) {
    for (float period : {2.0f, 1.5f}) {
        startLevel({.spawnSpeed = period});
        tapZone(4);
        nextSpawn(1, 2);
        untilSpawn();
        runFrames(255);
        ASSERT_TRUE(status().waitingAfterMiss);
        JsonValue splat = child("cupcakeSplat_blue.png", 3);
        EXPECT_TRUE(splat["visible"].boolean);
        nextSpawn(1);
        long waited = untilSpawn(1000);
        EXPECT_EQ(waited, 120 + std::lround(period * 60)) << period;
        EXPECT_FALSE(status().waitingAfterMiss);
        EXPECT_TRUE(testsupport::shownNodes(tree(), "cupcakeSplat_blue.png").empty());
    }
}

TEST_F(MinigameFixture, MissingTheLastLifeShowsNoLifeWaitsTwoSecondsThenEndsTheRun) {
    startLevel({.points = 9, .lives = 1});
    tapZone(4);
    nextSpawn(2);
    untilSpawn();
    runFrames(255);
    ASSERT_TRUE(status().waitingAfterMiss);
    clearTrace();
    for (int f = 0; f < 119; ++f) {
        runFrames(1);
        ASSERT_EQ(sceneName(), "EGGameplayScene");
        ASSERT_EQ(livesShown(), 0) << f;
    }
    EXPECT_TRUE(endCalls(events()).empty());
    runFrames(1);  // 2.0 s after the miss
    EXPECT_EQ(endCalls(events()),
              (std::vector<std::string>{"MoPub hide-banner", "AdMob hide home", "stop-music"}));
    runFrames(1);
    EXPECT_EQ(sceneName(), "EGGameOver");
    EXPECT_EQ(minigame::run().eggPoints, 9);
    EXPECT_EQ(minigame::run().eggLives, 0);
}

// --- the won level ---------------------------------------------------------------

TEST_F(MinigameFixture, TheLevelIsWonInTheFrameTheCatchesReachTheGoal) {
    int before = GameEngine::EG_GAME_LEVEL_UP;
    startLevel({.goalIncrease = 2});  // twelve to catch
    catchInTurn(11);
    ASSERT_EQ(status().caughtThisLevel, 11);
    clearTrace();
    catchInTurn(1, 11);
    std::vector<JsonValue> trace = events();
    long caught = frameOf(trace, "audio", "BH_land_in_basket.mp3");
    EXPECT_EQ(frameOf(trace, "audio", "stop-music"), caught);
    EXPECT_EQ(endCalls(trace),
              (std::vector<std::string>{"stop-music", "MoPub hide-banner", "AdMob hide home"}));
    runFrames(1);
    EXPECT_EQ(sceneName(), "EGResultsScene");
    EXPECT_EQ(frameOf(events(), "scene", "EGResultsScene"), caught + 1);
    EXPECT_EQ(GameEngine::EG_GAME_LEVEL_UP, before + 1);
    EXPECT_EQ(minigame::run().eggPoints, 12);
}

// Every third won level of the process shows one full-screen ad on its way out.
TEST_F(MinigameFixture, EveryThirdWinShowsAFullScreenAd) {
    GameEngine::EG_GAME_LEVEL_UP = 0;
    std::vector<bool> shown;
    for (int win = 1; win <= 4; ++win) {
        startLevel({.goalIncrease = -9});  // one to catch
        clearTrace();
        catchInTurn(1);
        std::vector<std::string> calls = endCalls(events());
        shown.push_back(calls.size() == 4 && calls[3] == "AdMob show gameover");
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(GameEngine::EG_GAME_LEVEL_UP, 4);
}

}  // namespace
}  // namespace minigametest
