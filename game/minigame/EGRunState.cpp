#include "minigame/EGRunState.h"

#include "engine/Services.h"

namespace minigame {
namespace {

// A new run.
constexpr int32_t kStartLives = 3;
constexpr int32_t kStartGoal = 10;
constexpr float kStartSpawnSpeed = 2.0f;

// Catches every level needs on top of the increase.
constexpr int32_t kBaseGoal = 10;
// Each level up: the goal grows by kGoalStep while the increase is at most kGoalStepUpTo,
// one more cupcake may travel while there are at most kMaxEggsUpTo, and the spawn
// period shrinks by kSpawnStep while it is above kSpawnFloor.
constexpr int32_t kGoalStep = 5;
constexpr int32_t kGoalStepUpTo = 39;
constexpr int32_t kMaxEggsUpTo = 3;
constexpr double kSpawnStep = 0.1;
constexpr float kSpawnFloor = 1.0f;
// The second spawn timer runs this much slower than the first.
constexpr double kSecondSpawnFactor = 1.35;

}  // namespace

void RunState::newRun() {
    boardRow = 0;
    eggLives = kStartLives;
    eggGoal = kStartGoal;
    eggLevel = 1;
    maxEggs = 1;
    eggPoints = 0;
    eggCombo = 0;
    eggGoalIncrease = 0;
    eggSpawnSpeed = kStartSpawnSpeed;
}

void RunState::setLevelGoal() { eggGoal = eggGoalIncrease + kBaseGoal; }

float RunState::secondSpawnPeriod() const {
    return static_cast<float>(kSecondSpawnFactor * eggSpawnSpeed);
}

void RunState::levelUp() {
    eggLevel += 1;
    if (eggGoalIncrease <= kGoalStepUpTo) eggGoalIncrease += kGoalStep;
    if (maxEggs <= kMaxEggsUpTo) maxEggs += 1;
    // Subtracting in double and rounding back is what makes level 11 land just under
    // the floor (0.99999976) and stay there.
    if (eggSpawnSpeed > kSpawnFloor)
        eggSpawnSpeed = static_cast<float>(static_cast<double>(eggSpawnSpeed) - kSpawnStep);
}

// Players' saves hold these keys with these types; the writes keep this order.
void RunState::save(eng::SettingsStore& store) const {
    store.setInt(keys::kLevel, eggLevel);
    store.setInt(keys::kScore, eggPoints);
    store.setInt(keys::kCombo, eggCombo);
    store.setInt(keys::kLives, eggLives);
    store.setFloat(keys::kSpawn, eggSpawnSpeed);
    store.setFloat(keys::kMax, static_cast<float>(maxEggs));
    store.setInt(keys::kGoal, eggGoal);
    store.setInt(keys::kIncrease, eggGoalIncrease);
}

RunState& run() {
    static RunState state;
    return state;
}

}  // namespace minigame
