// rand and srand as the desktop's C library (glibc) draws them, in place of
// the browser C library's own generator: the game's random draws go through
// rand, so a seeded run then plays out in the browser exactly as it does on
// the desktop, and the runner's traces match byte for byte. Linked only into
// the browser build, where these definitions take the place of the C
// library's.
#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

// The additive feedback generator x[i] = x[i-3] + x[i-31] (mod 2^32) that
// glibc's rand uses, seeded by its Lehmer sequence and run past its first
// 310 draws.
class AdditiveFeedback {
public:
    AdditiveFeedback() { seed(1); }

    void seed(unsigned value) {
        int32_t word = value == 0 ? 1 : static_cast<int32_t>(value);
        state[0] = static_cast<uint32_t>(word);
        for (size_t i = 1; i < kDegree; ++i) {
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

    int next() {
        state[front] += state[rear];
        int result = static_cast<int>(state[front] >> 1);
        front = (front + 1) % kDegree;
        rear = (rear + 1) % kDegree;
        return result;
    }

private:
    static constexpr size_t kDegree = 31;
    static constexpr size_t kSeparation = 3;
    static constexpr int kDiscarded = 310;
    std::array<uint32_t, kDegree> state{};
    size_t front = 0, rear = 0;
};

AdditiveFeedback& generator() {
    static AdditiveFeedback g;
    return g;
}

}  // namespace

extern "C" {

void srand(unsigned seed) { generator().seed(seed); }

int rand() { return generator().next(); }
}
