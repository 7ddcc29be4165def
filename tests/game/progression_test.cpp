// A cafe run's level parameters, saving and loading it, the high-score merge
// and continuing a saved run through GameEngine.
#include <gtest/gtest.h>

#include <ostream>

#include "app/BrewhavenApp.h"
#include "cafe/GameEngine.h"
#include "cafe/RunState.h"
#include "support/StageFixture.h"

namespace cafe {
// googletest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of RunState. It is what turns a failed comparison of two whole runs into readable fields instead
// of raw bytes.
void PrintTo(const RunState& r, std::ostream* os) {
    *os << "level " << r.currentLevel << " type " << r.newLevel << " score " << r.score << " goal "
        << r.goalScore << " +" << r.goalIncrease << " spawn " << r.spawnRate << " patience "
        << r.patience << " movement " << r.movementSpeed << " clock " << r.timeLeft
        << (r.isHard ? " hard" : " normal");
}
}  // namespace cafe

namespace {

using testsupport::StageFixture;

// Gives the tests that touch the settings store, the shared run or the stage their fixture; the
// tests that need only a local RunState or a free function use plain TEST.
class ProgressionTest : public StageFixture {};

// One expected row of a run. A level's goal is the previous goal plus the new increase, which
// itself grows by 20: level 2 is 30 + 60 = 90, level 3 is 90 + 80 = 170.
struct Level {
    int level, goal, increase;
    float spawn, patience, movement;
};

// Exact 32-bit values: each step subtracts in double precision and rounds to float.
const Level kNormalRun[] = {
    {1, 30, 40, 3.0f, 7.0f, 5.0f},
    {2, 90, 60, 2.799999952316284f, 6.900000095367432f, 4.800000190734863f},
    {3, 170, 80, 2.5999999046325684f, 6.800000190734863f, 4.600000381469727f},
    {4, 270, 100, 2.3999998569488525f, 6.700000286102295f, 4.40000057220459f},
    {8, 870, 180, 1.5999996662139893f, 6.3000006675720215f, 3.6000008583068848f},
    {9, 1070, 200, 1.5999996662139893f, 6.200000762939453f, 3.400000810623169f},
    {16, 3030, 340, 1.5999996662139893f, 5.500001430511475f, 2.000000476837158f},
    {17, 3390, 360, 1.5999996662139893f, 5.400001525878906f, 2.000000476837158f},
};

TEST(CafeRunState, NormalRunFollowsTheLevelTable) {
    cafe::RunState r;
    r.newRun(false);
    for (const Level& want : kNormalRun) {
        // One run is carried through the whole table, so rounding errors build up as they do in
        // play. Rows may skip levels but must be in ascending order, as nothing here takes the run
        // back.
        while (r.currentLevel < want.level) {
            r.levelUp();
        }
        SCOPED_TRACE("level " + std::to_string(want.level));
        EXPECT_EQ(r.goalScore, want.goal);
        EXPECT_EQ(r.goalIncrease, want.increase);
        EXPECT_EQ(r.spawnRate, want.spawn);
        EXPECT_EQ(r.patience, want.patience);
        EXPECT_EQ(r.movementSpeed, want.movement);
        EXPECT_EQ(r.timeLeft, 180.0f);
        // The level type cycles through 1 to 8: level 8 gives 8, level 9 gives 1 again, level 17
        // also 1.
        EXPECT_EQ(r.newLevel, (want.level - 1) % 8 + 1);
        EXPECT_FALSE(r.isHard);
    }
    // Index 4 is the level 8 row, so adding a row before it means changing the index. Level 9
    // expects the same spawn rate.
    EXPECT_LT(static_cast<double>(kNormalRun[4].spawn), 1.6);  // "just below" stops the decrease
}

TEST(CafeRunState, HardRunOnlyRaisesItsGoal) {
    cafe::RunState r;
    r.newRun(true);
    EXPECT_TRUE(r.isHard);
    // The steps between goals are 520, 540 and 560, so the increase grows by 20 here too while the
    // three rates stay fixed.
    const int goals[] = {250, 770, 1310, 1870};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r.goalScore, goals[i]) << "level " << i + 1;
        EXPECT_EQ(r.spawnRate, 1.4f);
        EXPECT_EQ(r.patience, 1.9f);
        EXPECT_EQ(r.movementSpeed, 2.0f);
        r.levelUp();
    }
    // The loop above already moved the run to level 5. At 20 a level the increase would go from
    // 560 at level 4 to 1180 after these 30 more, so this checks that it stops at 1000.
    for (int i = 0; i < 30; ++i) r.levelUp();
    EXPECT_EQ(r.goalIncrease, 1000);
}

// Every value a save writes comes back from a load under the same key and type.
TEST_F(ProgressionTest, SavedRunLoadsBackAsItWas) {
    for (bool hard : {false, true}) {
        cafe::RunState saved;
        saved.newRun(hard);
        for (int i = 0; i < 9; ++i) saved.levelUp();
        saved.score = 4321;
        saved.save(eng::settings());
        cafe::RunState loaded;
        loaded.timeLeft = 12;
        loaded.load(eng::settings());
        EXPECT_EQ(loaded, saved) << (hard ? "hard" : "normal");
    }
}

// Zeros stand for empty places. A score already in the list is not entered twice (300 changes
// nothing), while a new one moves the lower ones down and drops the last: 250 goes in third and 50
// falls out.
TEST_F(ProgressionTest, HighScoreMergeKeepsDistinctScoresInOrder) {
    struct Case {
        std::vector<int> stored;
        int runScore;
        std::vector<int> saved;
    };
    for (const Case& c : {Case{{500, 300, 200, 100, 50}, 300, {500, 300, 200, 100, 50}},
                          Case{{0, 0, 0, 0, 0}, 120, {120, 0, 0, 0, 0}},
                          Case{{500, 300, 200, 100, 50}, 250, {500, 300, 250, 200, 100}},
                          Case{{120, 0, 0, 0, 0}, 120, {120, 0, 0, 0, 0}},
                          Case{{90, 40, 0, 0, 0}, 10, {90, 40, 10, 0, 0}}}) {
        const char* keys[] = {"highScore1Save", "highScore2Save", "highScore3Save",
                              "highScore4Save", "highScore5Save"};
        for (int i = 0; i < 5; ++i) eng::settings().setInt(keys[i], c.stored[i]);
        ASSERT_TRUE(eng::settings().flush());
        cafe::run().score = c.runScore;
        // Clearing after the setup's own flush means the flush checked below can only come from
        // the merge. Being the last event, it also shows that nothing is written to the store
        // after it.
        clearTrace();
        GameEngine::sharedEngine()->GE_checkForHighScore();
        std::vector<int> got;
        for (const char* k : keys) got.push_back(eng::settings().getInt(k));
        EXPECT_EQ(got, c.saved) << "run score " << c.runScore;
        ASSERT_FALSE(events().empty());
        EXPECT_EQ(events().back()["ev"].str, "flush");
    }
}

TEST_F(ProgressionTest, ContinuedLoadsTheNineKeysAndGivesAFullClock) {
    eng::SettingsStore& store = eng::settings();
    store.setInt("lvlTypeSave", 5);
    store.setInt("levelSave", 13);
    store.setInt("scoreSave", 2222);
    store.setInt("goalSave", 2370);
    store.setInt("increaseSave", 300);
    // A new hard run has patience 1.9 and movement 2.0, so the values stored here would not
    // survive if continuing recomputed them from the difficulty.
    store.setFloat("spawnSave", 1.6f);
    store.setFloat("patienceSave", 5.7f);
    store.setFloat("movementSave", 2.4f);
    store.setBool("difficultySave", true);
    const cafe::RunState& r = cafe::run();
    // A nearly spent clock, so that the 180 expected below has to be set by continuing.
    cafe::run().timeLeft = 12;
    clearTrace();
    GameEngine::sharedEngine()->continued();
    runFrames(1);
    EXPECT_EQ(r.newLevel, 5);
    EXPECT_EQ(r.currentLevel, 13);
    EXPECT_EQ(r.score, 2222);
    EXPECT_EQ(r.goalScore, 2370);
    EXPECT_EQ(r.goalIncrease, 300);
    EXPECT_EQ(r.spawnRate, 1.6f);
    EXPECT_EQ(r.patience, 5.7f);
    EXPECT_EQ(r.movementSpeed, 2.4f);
    EXPECT_TRUE(r.isHard);
    EXPECT_EQ(r.timeLeft, 180.0f);
    EXPECT_EQ(r.gameTimer, 180.0f);
    std::vector<std::string> logs = testsupport::logLines(events());
    EXPECT_NE(std::find(logs.begin(), logs.end(), "isHard---------- = true\n"), logs.end());
    EXPECT_EQ(testsupport::sceneNames(events()), std::vector<std::string>{"GameplayScene"});
}

TEST(ContentScaleTest, ChosenFromFrameHeightWithStrictTests) {
    struct Case {
        float height, factor;
    };
    // The heights sit on both sides of each limit: 320 and 768 still take the smaller factor, and
    // one more pixel moves to the next.
    for (const Case& c : {Case{320, 1.0f}, Case{321, 2.1333334f}, Case{768, 2.1333334f},
                          Case{769, 4.2666669f}, Case{1080, 4.2666669f}})
        EXPECT_EQ(contentScaleForFrameHeight(c.height), c.factor) << c.height;
}

}  // namespace
