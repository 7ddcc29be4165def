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
// player reaches, yet far from where adding to them could overflow.
constexpr int32_t kMostLevels = 1'000'000;
constexpr int32_t kMostPoints = 1'000'000'000;
// A saved timing may lie this many times beyond the shortest and the longest the game
// itself reaches; further out a level cannot be played (customers leave before they
// reach the counter, or never come).
constexpr float kTimingMargin = 2.0f;

// The shortest and longest a timing is at any level either difficulty reaches.
struct Span {
    float least = INFINITY;
    float most = -INFINITY;
    void widen(float s) {
        least = std::fmin(least, s);
        most = std::fmax(most, s);
    }
    bool holds(float s) const {
        return std::isfinite(s) && s >= least / kTimingMargin && s <= most * kTimingMargin;
    }
};
struct Timings {
    Span spawn, patience, movement;
};

// Played out from each difficulty's first level until the level-ups stop changing
// the timings, so the spans follow the game's own rules.
const Timings& reachableTimings() {
    static const Timings spans = [] {
        Timings t;
        for (bool hard : {false, true}) {
            RunState r;
            r.newRun(hard);
            for (RunState before{};
                 !(r.spawnRate == before.spawnRate && r.patience == before.patience &&
                   r.movementSpeed == before.movementSpeed);) {
                t.spawn.widen(r.spawnRate);
                t.patience.widen(r.patience);
                t.movement.widen(r.movementSpeed);
                before = r;
                r.levelUp();
            }
        }
        return t;
    }();
    return spans;
}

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
    const Timings& reach = reachableTimings();
    keepIfUsable(spawnRate, keys::kSpawn, reach.spawn.holds(spawnRate), fresh.spawnRate);
    keepIfUsable(patience, keys::kPatience, reach.patience.holds(patience), fresh.patience);
    keepIfUsable(movementSpeed, keys::kMovement, reach.movement.holds(movementSpeed),
                 fresh.movementSpeed);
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
