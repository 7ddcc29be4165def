// The minigame run: its values level by level and what a save stores.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/Services.h"
#include "flow_helpers.h"
#include "minigame/EGRunState.h"
#include "support/StageFixture.h"

namespace {

using minigame::RunState;

class MinigameRun : public testsupport::StageFixture {};

struct LevelValues {
    int32_t level;
    float spawn, second;
    int32_t maxEggs, increase, goal;
};

// Exact 32-bit values: every step subtracts 0.1 in double precision and rounds to
// single, so the period drifts below the tenths and ends just under 1.0.
const LevelValues kLevels[] = {
    {1, 2.0f, 2.70000005f, 1, 0, 10},           {2, 1.89999998f, 2.56500006f, 2, 5, 15},
    {3, 1.79999995f, 2.42999983f, 3, 10, 20},   {4, 1.69999993f, 2.29499984f, 4, 15, 25},
    {5, 1.5999999f, 2.15999985f, 4, 20, 30},    {6, 1.49999988f, 2.02499986f, 4, 25, 35},
    {7, 1.39999986f, 1.88999987f, 4, 30, 40},   {8, 1.29999983f, 1.75499976f, 4, 35, 45},
    {9, 1.19999981f, 1.61999977f, 4, 40, 50},   {10, 1.09999979f, 1.48499966f, 4, 40, 50},
    {11, 0.999999762f, 1.34999967f, 4, 40, 50}, {12, 0.999999762f, 1.34999967f, 4, 40, 50},
};

TEST_F(MinigameRun, ValuesAtTheStartOfEachLevel) {
    RunState state;
    // Left-overs of an earlier run must not leak into the new one.
    state.eggPoints = 77;
    state.eggCombo = 19;
    state.eggLives = 1;
    state.eggLevel = 9;
    state.eggSpawnSpeed = 0.5f;
    state.newRun();
    EXPECT_EQ(state.eggPoints, 0);
    EXPECT_EQ(state.eggCombo, 0);
    EXPECT_EQ(state.eggLives, 3);
    EXPECT_EQ(state.eggGoal, 10);
    state.eggPoints = 12;
    state.eggCombo = 4;
    state.eggLives = 2;
    for (const LevelValues& want : kLevels) {
        SCOPED_TRACE("level " + std::to_string(want.level));
        state.setLevelGoal();
        EXPECT_EQ(state.eggLevel, want.level);
        EXPECT_EQ(state.eggSpawnSpeed, want.spawn);
        EXPECT_EQ(state.secondSpawnPeriod(), want.second);
        EXPECT_EQ(state.maxEggs, want.maxEggs);
        EXPECT_EQ(state.eggGoalIncrease, want.increase);
        EXPECT_EQ(state.eggGoal, want.goal);
        state.levelUp();
        // Score, combo and lives go on through the levels untouched.
        EXPECT_EQ(state.eggPoints, 12);
        EXPECT_EQ(state.eggCombo, 4);
        EXPECT_EQ(state.eggLives, 2);
    }
    EXPECT_LT(kLevels[10].spawn, 1.0f);
}

TEST_F(MinigameRun, SaveAfterALevelUpStoresTheRunInOrderWithoutFlushing) {
    RunState state;
    state.newRun();
    state.setLevelGoal();
    state.eggPoints = 10;
    state.eggCombo = 10;
    state.levelUp();
    EXPECT_TRUE(flowtest::storeEvents(events()).empty()) << "a level up stores nothing itself";
    state.save(eng::settings());
    // The goal stored is the one just won; the increase is already the next level's.
    EXPECT_EQ(
        flowtest::storeEvents(events()),
        (std::vector<std::string>{"int egLevelSave 2", "int egScoreSave 10", "int egComboSave 10",
                                  "int egLivesSave 3", "float egSpawnSave 1.9", "float egMaxSave 2",
                                  "int egGoalSave 10", "int egIncreaseSave 5"}));
    eng::settings().flush();
    auto disk = flowtest::reopenStore(dataDir.path());
    EXPECT_EQ(disk->getInt("egLevelSave"), 2);
    EXPECT_EQ(disk->getInt("egGoalSave"), 10);
    EXPECT_EQ(disk->getInt("egIncreaseSave"), 5);
    EXPECT_EQ(disk->getFloat("egMaxSave"), 2.0f);
    EXPECT_EQ(disk->getFloat("egSpawnSave"), 1.89999998f);
}

}  // namespace
