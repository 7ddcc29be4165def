#include "engine/GameRandom.h"

namespace eng {
namespace {

constexpr std::size_t kSeparation = 3;  // front runs this far ahead of rear
constexpr int kDiscarded = 310;         // draws thrown away after seeding

}  // namespace

void GameRandom::seed(unsigned value) {
    int32_t word = value == 0 ? 1 : static_cast<int32_t>(value);
    state[0] = static_cast<uint32_t>(word);
    for (std::size_t i = 1; i < kDegree; ++i) {
        // 16807 * word mod (2^31 - 1) without overflow (Schrage's method).
        int32_t hi = word / 127773, lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0) word += 2147483647;
        state[i] = static_cast<uint32_t>(word);
    }
    front = kSeparation;
    rear = 0;
    for (int i = 0; i < kDiscarded; ++i) next();
}

int GameRandom::next() {
    state[front] += state[rear];
    int result = static_cast<int>(state[front] >> 1);
    front = (front + 1) % kDegree;
    rear = (rear + 1) % kDegree;
    return result;
}

}  // namespace eng
