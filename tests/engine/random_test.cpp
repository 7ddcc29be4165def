// The game's generator must draw what the C library's rand draws for the same
// seed: every recorded session and seeded test was made with that sequence, and
// the browser build, whose C library draws differently, replays through it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/GameRandom.h"
#include "engine/Services.h"

TEST(GameRandom, DrawsTheCLibrarySequenceForEverySeed) {
    // 0 (which counts as 1), small, large and the seeds past INT_MAX that turn negative.
    for (unsigned seed :
         {0u, 1u, 2u, 42u, 12345u, 0x7fffffffu, 0x80000000u, 0xfffffffeu, 0xffffffffu}) {
        SCOPED_TRACE(seed);
        eng::GameRandom mine;
        mine.seed(seed);
        std::srand(seed);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(mine.next(), std::rand()) << "draw " << i;
    }
}

TEST(GameRandom, AFreshGeneratorDrawsAsAnUnseededOne) {
    eng::GameRandom fresh, seeded;
    seeded.seed(1);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(fresh.next(), seeded.next());
}

TEST(GameRandom, SeedRandomSeedsTheInstalledGenerator) {
    eng::GameRandom installed, reference;
    eng::Services services;
    services.random = &installed;
    eng::installServices(services);
    eng::seedRandom(777);
    reference.seed(777);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(eng::randomInt(), reference.next());
    eng::installServices({});
}
