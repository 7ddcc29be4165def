// Random taps and drags all over every screen for minutes of play: the game
// must never crash, hang or fail a script, whatever the player does. (The
// sanitizer run plays the same, so a memory fault anywhere in it fails too.)
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "support/GameChecks.h"
#include "support/TraceTools.h"

namespace {

std::string monkeyScript(unsigned seed, int actions) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> x(0, 480), y(0, 320);
    std::uniform_int_distribution<int> kind(0, 9), frames(1, 40);
    std::ostringstream s;
    s << "seed " << seed << "\nframe " << (seed % 2 ? "1920 1080" : "960 640") << "\nstart\n";
    for (int i = 0; i < actions; ++i) {
        int k = kind(gen);
        if (k < 6) {
            s << "tap " << x(gen) << " " << y(gen) << "\n";
        } else if (k < 8) {
            s << "down " << x(gen) << " " << y(gen) << "\n";
            for (int m = 0; m < 4; ++m) s << "move " << x(gen) << " " << y(gen) << "\n";
            s << "up " << x(gen) << " " << y(gen) << "\n";
        } else if (k == 8) {
            s << "background\nframes 3\nforeground\n";
        }
        s << "frames " << frames(gen) << "\n";
    }
    s << "dump\n";
    return s.str();
}

// What must hold after every step of any play (support/GameChecks.h).
void expectSoundAtEveryStep(const testsupport::HeadlessRun& run, unsigned seed) {
    for (const testsupport::JsonValue& e : run.events) {
        std::string fault = testsupport::faultIn(e);
        EXPECT_EQ(fault, "") << "seed " << seed << " at frame "
                             << static_cast<long>(e["frame"].number);
    }
}

TEST(Monkey, RandomPlayNeverBreaksTheGame) {
    for (unsigned seed : {1u, 2u, 3u}) {
        testsupport::HeadlessRun run = testsupport::runHeadless(monkeyScript(seed, 1500));
        EXPECT_EQ(run.exitCode, 0) << "seed " << seed << ": " << run.stderrText;
        std::vector<std::string> scenes = testsupport::sceneNames(run.events);
        EXPECT_GT(scenes.size(), 3u) << "seed " << seed << " never left the first screens";
        EXPECT_FALSE(testsupport::lastTree(run.events).isNull()) << "seed " << seed;
        expectSoundAtEveryStep(run, seed);
    }
}

}  // namespace
