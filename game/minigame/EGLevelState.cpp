#include "minigame/EGLevelState.h"

#include "minigame/EGRunState.h"

namespace minigame {
namespace {

// A spawn may come once this long has passed since the last one; later levels
// (after kCloseSpawnLevel) let them come closer.
constexpr float kSpawnGap = 1.0f;
constexpr float kCloseSpawnGap = 0.8f;
constexpr int32_t kCloseSpawnLevel = 4;
constexpr double kSpawnClockStep = 0.1;

// A life back when the combo stands at a multiple of kComboForLife, lives allowing.
// Checked after each catch and as a level starts, where the combo is shown, so a level
// that opens on such a combo gives one more.
void grantComboLife(RunState& run) {
    int32_t combo = run.eggCombo;
    if (combo != 0 && combo % kComboForLife == 0 && run.eggLives < kMaxLives) run.eggLives += 1;
}

}  // namespace

void LevelState::newLevel(RunState& run) {
    *this = LevelState{};
    girlBelt = 1;
    minSpawnGap = run.eggLevel > kCloseSpawnLevel ? kCloseSpawnGap : kSpawnGap;
    run.setLevelGoal();
    grantComboLife(run);
}

void LevelState::caught(RunState& run) {
    caughtThisLevel += 1;
    activeCupcakes -= 1;
    run.eggPoints += 1;
    run.eggCombo += 1;
    grantComboLife(run);
}

void LevelState::missed(RunState& run) {
    activeCupcakes -= 1;
    clearPending = true;
    waitingAfterMiss = true;
    run.eggCombo = 0;
    run.eggLives -= 1;
}

bool LevelState::maySpawn(const RunState& run) const {
    return activeCupcakes < run.maxEggs && sinceLastSpawn >= minSpawnGap;
}

void LevelState::spawned(int belt) {
    activeCupcakes += 1;
    sinceLastSpawn = 0;
    lastSpawnBelt = belt;
}

void LevelState::tickSpawnClock() {
    sinceLastSpawn = static_cast<float>(static_cast<double>(sinceLastSpawn) + kSpawnClockStep);
}

void LevelState::cleared() {
    sinceLastSpawn = 0;
    clearPending = false;
}

void LevelState::restart() {
    activeCupcakes = 0;
    lastSpawnBelt = 0;
    sinceLastSpawn = 0;
    waitingAfterMiss = false;
}

}  // namespace minigame
