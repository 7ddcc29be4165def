#pragma once
// The state of one cafe run: level, score, goal, difficulty and the customer
// timings, with the steps that start a run, raise its level, and load and save
// it; the cafe's keys in the settings store; the start values of each difficulty.
#include <array>
#include <cstdint>

namespace eng {
class SettingsStore;
}

namespace cafe {

// The cafe's settings keys, under their stored names.
namespace keys {
inline constexpr const char* kLevel = "levelSave";        // int: currentLevel; 0 = nothing saved
inline constexpr const char* kLevelType = "lvlTypeSave";  // int: newLevel
inline constexpr const char* kScore = "scoreSave";        // int
inline constexpr const char* kGoal = "goalSave";          // int
inline constexpr const char* kIncrease = "increaseSave";  // int
inline constexpr const char* kPatience = "patienceSave";  // float
inline constexpr const char* kMovement = "movementSave";  // float
inline constexpr const char* kSpawn = "spawnSave";        // float
inline constexpr const char* kDifficulty = "difficultySave";  // bool: true for a hard run
// "highScore1Save" (best) to "highScore5Save", ints.
inline constexpr std::array<const char*, 5> kHighScores = {
    "highScore1Save", "highScore2Save", "highScore3Save", "highScore4Save", "highScore5Save"};
}  // namespace keys

// What a run of one difficulty starts level 1 with.
struct Difficulty {
    int32_t goalScore;
    int32_t goalIncrease;
    float spawnRate;      // s
    float patience;       // s
    float movementSpeed;  // s
};
inline constexpr Difficulty kNormal{30, 40, 3.0f, 7.0f, 5.0f};
inline constexpr Difficulty kHard{250, 500, 1.4f, 1.9f, 2.0f};

// Level types cycle through the shops: the type after the last is the first again.
inline constexpr int32_t kLevelTypes = 8;

// Seconds every level lasts.
inline constexpr float kLevelSeconds = 180.0f;

// All zero when the process starts.
struct RunState {
    int32_t newLevel = 0;        // level type 1 to 8: which shop the level shows
    int32_t currentLevel = 0;    // level number, from 1
    int32_t score = 0;           // score of the whole run so far
    int32_t goalScore = 0;       // run score that wins the current level
    int32_t goalIncrease = 0;    // added to goalScore at each level-up
    float timeLeft = 0.0f;       // s, length of a level
    float spawnRate = 0.0f;      // s between customer-arrival attempts
    float patience = 0.0f;       // s per patience step of a waiting customer
    float movementSpeed = 0.0f;  // s a customer takes to walk to the counter
    float gameTimer = 0.0f;      // s left in the running level
    int32_t multiplier = 0;      // score multiplier of the running level
    // The run's difficulty: chosen on the difficulty screen, read by the level
    // and the results screen, saved under keys::kDifficulty.
    bool isHard = false;
    // The high-score board's row (1 to 5) the lost run's score took, which the board
    // marks; 0 for none. Not saved.
    int32_t boardRow = 0;

    // A new run of the difficulty HARD at level 1, score 0, a full clock.
    void newRun(bool hard);
    // Raises the level number and the type (after the last type, the first) and makes the
    // next level harder.
    void levelUp();
    // Reads the saved run from STORE (absent keys read as 0) and gives it a full clock;
    // a value no level can be played with is replaced by the new run's, with one log line.
    void load(eng::SettingsStore& store);
    // Writes the run to STORE under keys::*, not flushed.
    void save(eng::SettingsStore& store) const;

    bool operator==(const RunState&) const = default;
};

// The process's one cafe run.
RunState& run();

}  // namespace cafe
