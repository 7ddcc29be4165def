#include "cafe/RunState.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Log.h"
#include "engine/Services.h"

namespace cafe {

namespace {

// The level-up steps subtract in double precision and round back to float,
// which is what puts level 8's spawn rate just under 1.6.
float lowered(float value, double by) {
    return static_cast<float>(static_cast<double>(value) - by);
}

// What a saved run may hold and still be played: more levels and points than any
// player reaches, yet far from where adding to them could overflow; timings in
// seconds that a timer can count.
constexpr int32_t kMostLevels = 1'000'000;
constexpr int32_t kMostPoints = 1'000'000'000;
constexpr float kLongestStep = 600.0f;

bool usableSeconds(float s) { return std::isfinite(s) && s > 0.0f && s <= kLongestStep; }

std::string shown(int32_t v) { return std::to_string(v); }
std::string shown(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// Keeps FIELD when USABLE, else puts FRESH in its place and names KEY in the log:
// a damaged or edited save is played on, never crashed on.
template <typename T>
void keepIfUsable(T& field, const char* key, bool usable, T fresh) {
    if (usable) return;
    eng::log("saved run: %s holds %s, which cannot be played; using %s", key, shown(field).c_str(),
             shown(fresh).c_str());
    field = fresh;
}

}  // namespace

void RunState::newRun(bool hard) {
    const Difficulty& d = hard ? kHard : kNormal;
    isHard = hard;
    boardRow = 0;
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
    newLevel = newLevel == kLevelTypes ? 1 : newLevel + 1;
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

    RunState fresh;
    fresh.newRun(isHard);
    keepIfUsable(currentLevel, keys::kLevel, currentLevel >= 1 && currentLevel <= kMostLevels,
                 fresh.currentLevel);
    // A shop beyond the eight is shown with the unknown banner; only a number that
    // counting on could overflow is replaced.
    keepIfUsable(newLevel, keys::kLevelType, newLevel >= 1 && newLevel <= kMostLevels,
                 fresh.newLevel);
    keepIfUsable(score, keys::kScore, score >= 0 && score <= kMostPoints, fresh.score);
    // A goal the score has passed is played: the level is won at the first serve.
    keepIfUsable(goalScore, keys::kGoal, goalScore >= 0 && goalScore <= kMostPoints,
                 fresh.goalScore);
    keepIfUsable(goalIncrease, keys::kIncrease, goalIncrease >= 0 && goalIncrease <= kMostPoints,
                 fresh.goalIncrease);
    keepIfUsable(spawnRate, keys::kSpawn, usableSeconds(spawnRate), fresh.spawnRate);
    keepIfUsable(patience, keys::kPatience, usableSeconds(patience), fresh.patience);
    keepIfUsable(movementSpeed, keys::kMovement, usableSeconds(movementSpeed), fresh.movementSpeed);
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
