#pragma once
// The state of one minigame run: level, spawn parameters, goal, score, combo and
// lives, with the steps that start a run, raise its level and save it, and the
// minigame's keys in the settings store.
#include <array>
#include <cstdint>

namespace eng {
class SettingsStore;
}

namespace minigame {

// The minigame's settings keys, under their stored names.
namespace keys {
inline constexpr const char* kLevel = "egLevelSave";        // int: level about to be played
inline constexpr const char* kScore = "egScoreSave";        // int
inline constexpr const char* kCombo = "egComboSave";        // int
inline constexpr const char* kLives = "egLivesSave";        // int
inline constexpr const char* kSpawn = "egSpawnSave";        // float
inline constexpr const char* kMax = "egMaxSave";            // float
inline constexpr const char* kGoal = "egGoalSave";          // int
inline constexpr const char* kIncrease = "egIncreaseSave";  // int
// "EG_highScore1Save" (best) to "EG_highScore5Save", ints.
inline constexpr std::array<const char*, 5> kHighScores = {"EG_highScore1Save", "EG_highScore2Save",
                                                           "EG_highScore3Save", "EG_highScore4Save",
                                                           "EG_highScore5Save"};
}  // namespace keys

// All zero when the process starts; nothing is read back from the store.
struct RunState {
    int32_t eggLevel = 0;         // level number, from 1
    float eggSpawnSpeed = 0.0f;   // s, period of the first spawn timer
    int32_t maxEggs = 0;          // most cupcakes travelling at once
    int32_t eggGoalIncrease = 0;  // catches needed above 10
    int32_t eggGoal = 0;          // catches that win the current level
    int32_t eggPoints = 0;        // cupcakes caught since the run began
    int32_t eggCombo = 0;         // catches since the last miss, over levels
    int32_t eggLives = 0;         // 0 to 3
    // The high-score board's row (1 to 5) the lost run's score took, which the board
    // marks; 0 for none. Not saved.
    int32_t boardRow = 0;

    // A new run: lives 3, goal 10, level 1, one cupcake, no score, no combo, no
    // increase, a 2.0 s spawn period (set in that order).
    void newRun();
    // The goal of a level as it starts: eggGoalIncrease + 10.
    void setLevelGoal();
    // Period in s of the second spawn timer: 1.35 x eggSpawnSpeed, rounded to single.
    float secondSpawnPeriod() const;
    // Raises the level, goal increase, cupcake count and spawn speed.
    void levelUp();
    // Writes the run to STORE under keys::*, not flushed.
    void save(eng::SettingsStore& store) const;
};

// The process's one minigame run.
RunState& run();

}  // namespace minigame
