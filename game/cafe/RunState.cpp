#include "cafe/RunState.h"

#include "engine/Services.h"

namespace cafe {

namespace {

// The level-up steps subtract in double precision and round back to float,
// which is what puts level 8's spawn rate just under 1.6.
float lowered(float value, double by) {
    return static_cast<float>(static_cast<double>(value) - by);
}

}  // namespace

void RunState::newRun(bool hard) {
    const Difficulty& d = hard ? kHard : kNormal;
    isHard = hard;
    newLevel = 1;
    currentLevel = 1;
    goalScore = d.goalScore;
    goalIncrease = d.goalIncrease;
    timeLeft = kLevelSeconds;
    spawnRate = d.spawnRate;
    patience = d.patience;
    score = 0;
    movementSpeed = d.movementSpeed;
}

void RunState::levelUp() {
    newLevel += 1;
    if (patience >= 2.0f) patience = lowered(patience, 0.1);
    if (goalIncrease <= 999) goalIncrease += 20;
    goalScore += goalIncrease;
    if (static_cast<double>(spawnRate) >= 1.6) spawnRate = lowered(spawnRate, 0.2);
    if (static_cast<double>(movementSpeed) >= 2.2) movementSpeed = lowered(movementSpeed, 0.2);
    currentLevel += 1;
}

void RunState::load(eng::SettingsStore& store) {
    timeLeft = kLevelSeconds;
    newLevel = store.getInt(keys::kLevelType);
    currentLevel = store.getInt(keys::kLevel);
    score = store.getInt(keys::kScore);
    goalScore = store.getInt(keys::kGoal);
    goalIncrease = store.getInt(keys::kIncrease);
    spawnRate = store.getFloat(keys::kSpawn);
    patience = store.getFloat(keys::kPatience);
    movementSpeed = store.getFloat(keys::kMovement);
    isHard = store.getBool(keys::kDifficulty);
}

// Players' saves hold these keys with these types; the writes keep this order.
void RunState::save(eng::SettingsStore& store) const {
    store.setInt(keys::kLevel, currentLevel);
    store.setInt(keys::kLevelType, newLevel);
    store.setInt(keys::kScore, score);
    store.setInt(keys::kGoal, goalScore);
    store.setInt(keys::kIncrease, goalIncrease);
    store.setFloat(keys::kPatience, patience);
    store.setFloat(keys::kMovement, movementSpeed);
    store.setFloat(keys::kSpawn, spawnRate);
    store.setBool(keys::kDifficulty, isHard);
}

RunState& run() {
    static RunState state;
    return state;
}

}  // namespace cafe
