// The minigame level's rules as steps on the level and the run, without a scene:
// a level's start, a catch with its bonus life, a miss and the wait after it,
// and when a spawn may come.
#include <gtest/gtest.h>

#include "minigame/EGLevelState.h"
#include "minigame/EGRunState.h"

namespace {

using minigame::LevelState;
using minigame::RunState;

RunState runWith(int32_t combo, int32_t lives) {
    RunState run;
    run.newRun();
    run.eggCombo = combo;
    run.eggLives = lives;
    return run;
}

TEST(MinigameLevel, ACatchCountsScoresAndGivesALifeBackAtEveryTwentiethInARow) {
    struct Row {
        int32_t combo, lives, livesAfter;
    };
    for (Row r : {Row{19, 2, 3}, Row{19, 3, 3}, Row{18, 2, 2}, Row{39, 1, 2}, Row{20, 1, 1},
                  Row{-1, 2, 2}}) {
        SCOPED_TRACE(testing::Message() << "combo " << r.combo << " lives " << r.lives);
        RunState run = runWith(r.combo, r.lives);
        run.eggPoints = 5;
        LevelState level;
        level.spawned(2);
        level.caught(run);
        EXPECT_EQ(level.caughtThisLevel, 1);
        EXPECT_EQ(level.activeCupcakes, 0);
        EXPECT_EQ(run.eggPoints, 6);
        EXPECT_EQ(run.eggCombo, r.combo + 1);
        EXPECT_EQ(run.eggLives, r.livesAfter);
    }
}

TEST(MinigameLevel, AMissCostsTheComboAndALifeAndStopsSpawningUntilTheRestart) {
    RunState run = runWith(7, 1);
    LevelState level;
    level.newLevel(run);
    level.caught(run);
    level.spawned(3);
    level.spawned(1);
    level.missed(run);
    EXPECT_EQ(run.eggCombo, 0);
    EXPECT_EQ(run.eggLives, 0);
    EXPECT_EQ(level.activeCupcakes, 0);  // -1 for the catch, +2, -1 for the miss
    EXPECT_TRUE(level.waitingAfterMiss);
    EXPECT_TRUE(level.clearPending);
    level.missed(run);  // a second cupcake ends its trip in the same frame
    EXPECT_EQ(run.eggLives, -1);
    level.cleared();
    EXPECT_FALSE(level.clearPending);
    EXPECT_TRUE(level.waitingAfterMiss) << "clearing does not end the wait";
    level.tickSpawnClock();
    level.restart();
    EXPECT_FALSE(level.waitingAfterMiss);
    EXPECT_EQ(level.activeCupcakes, 0);
    EXPECT_EQ(level.lastSpawnBelt, 0);
    EXPECT_EQ(level.sinceLastSpawn, 0);
    EXPECT_EQ(level.caughtThisLevel, 1) << "the level's catches stay";
}

// A level starts afresh whatever the last one left, sets its goal, and shows the
// combo the run carries, which gives the bonus life once more.
TEST(MinigameLevel, ALevelStartsAfreshWithItsGapAndGoal) {
    struct Row {
        int32_t level, combo, lives;
        float gap;
        int32_t livesAfter;
    };
    for (Row r : {Row{4, 20, 2, 1.0f, 3}, Row{5, 20, 3, 0.8f, 3}, Row{1, 0, 2, 1.0f, 2},
                  Row{9, 21, 2, 0.8f, 2}}) {
        SCOPED_TRACE(testing::Message() << "level " << r.level << " combo " << r.combo);
        RunState run = runWith(r.combo, r.lives);
        run.eggLevel = r.level;
        run.eggGoalIncrease = 15;
        LevelState level;  // what a last level may leave
        level.girlBelt = 3;
        level.caughtThisLevel = 9;
        level.waitingAfterMiss = level.clearPending = true;
        level.newLevel(run);
        LevelState fresh;
        fresh.girlBelt = 1;
        fresh.minSpawnGap = r.gap;
        EXPECT_EQ(level, fresh);
        EXPECT_EQ(run.eggGoal, 25);
        EXPECT_EQ(run.eggLives, r.livesAfter);
    }
}

TEST(MinigameLevel, ASpawnComesOnceTheGapHasPassedAndRoomIsLeft) {
    RunState run = runWith(0, 3);
    run.maxEggs = 2;
    LevelState level;
    level.newLevel(run);
    EXPECT_FALSE(level.maySpawn(run));
    // Ten ticks of 0.1 s, each added in double and rounded back, reach the 1.0 s gap.
    for (int i = 0; i < 9; ++i) level.tickSpawnClock();
    EXPECT_FALSE(level.maySpawn(run));
    level.tickSpawnClock();
    EXPECT_TRUE(level.maySpawn(run));
    level.spawned(4);
    EXPECT_EQ(level.lastSpawnBelt, 4);
    EXPECT_FALSE(level.maySpawn(run)) << "the gap counts again from the spawn";
    for (int i = 0; i < 10; ++i) level.tickSpawnClock();
    level.spawned(1);
    for (int i = 0; i < 10; ++i) level.tickSpawnClock();
    EXPECT_FALSE(level.maySpawn(run)) << "two travel, the most at once";
}

}  // namespace
