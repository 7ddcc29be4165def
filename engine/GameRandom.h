#pragma once
// The game's pseudo-random generator: the C library's additive feedback
// generator (x[i] = x[i-3] + x[i-31] mod 2^32, seeded through its Lehmer
// sequence), written out so that a seed gives the same draws on every platform,
// the browser's included. Recorded sessions and seeded runs replay through it.
#include <array>
#include <cstdint>

#include "engine/Services.h"

namespace eng {

class GameRandom final : public Random {
public:
    // Starts from seed 1, as the C library's generator does before any seed.
    GameRandom() { seed(1); }
    // Restarts the sequence from VALUE (0 counts as 1, as in the C library).
    void seed(unsigned value) override;
    // The next draw, 0..2^31-1.
    int next() override;

private:
    static constexpr std::size_t kDegree = 31;
    std::array<uint32_t, kDegree> state{};
    std::size_t front = 0, rear = 0;
};

}  // namespace eng
