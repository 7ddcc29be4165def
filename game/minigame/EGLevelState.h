#pragma once
// One minigame level in play as a value: where the girl stands, the cupcakes
// spawned and caught, the spawn clock and the wait after a miss, with the steps
// of the level's rules on it and on the run (a catch, a miss, a spawn).
#include <cstdint>

namespace minigame {

struct RunState;

// Every this many catches in a row give a life back, up to kMaxLives.
inline constexpr int32_t kComboForLife = 20;
inline constexpr int32_t kMaxLives = 3;

// A fresh level has nothing spawned, caught or pending; newLevel puts the girl
// on her belt and sets the spawn gap.
struct LevelState {
    int girlBelt = 0;          // 1 to 4
    int activeCupcakes = 0;    // spawned and neither caught nor missed
    int lastSpawnBelt = 0;     // 0 when none since the level started or restarted
    float sinceLastSpawn = 0;  // s, counted in steps of 0.1
    float minSpawnGap = 0;     // s
    int caughtThisLevel = 0;
    bool waitingAfterMiss = false;  // spawning stopped, a splat shows
    bool clearPending = false;      // a miss: the travelling cupcakes go at the next clearing

    // The start of a level of RUN: a fresh level with the girl on belt 1 and the spawn gap
    // of its level; sets RUN's goal, and gives a life back as a catch would if the combo
    // stands at a multiple of kComboForLife.
    void newLevel(RunState& run);
    // A cupcake caught: counted for the level and the score, the combo up by one, and a
    // life back at every kComboForLife-th catch in a row while lives are below kMaxLives.
    void caught(RunState& run);
    // A cupcake missed: the combo gone, one life less (it may go below 0), spawning stopped
    // and the travelling cupcakes to be cleared.
    void missed(RunState& run);
    // Whether a spawn may come now: fewer than RUN's most at once travel and the gap has passed.
    bool maySpawn(const RunState& run) const;
    // A cupcake spawned on BELT: the spawn clock starts again.
    void spawned(int belt);
    // The spawn clock's tick: 0.1 s more, added in double precision and rounded back.
    void tickSpawnClock();
    // The travelling cupcakes are gone: the spawn clock starts again.
    void cleared();
    // Play goes on after a miss: nothing counts as spawned any more and spawning starts again.
    void restart();

    bool operator==(const LevelState&) const = default;
};

}  // namespace minigame
