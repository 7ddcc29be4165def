// The long soak: a hundred levels of each game through the autoplay bot in
// the sanitizer build. Any sanitizer report fails the run; the memory the
// process holds must stay flat from the thirtieth level to the hundredth; the
// trace must end on one of the game's screens with nothing missing on the way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <string>

#include "support/GameChecks.h"
#include "support/TraceTools.h"

namespace {

constexpr int kLevels = 100;
// The levels whose resident memory is compared, and how far they may differ. The
// sanitizer's own bookkeeping (its allocator caches and the call stacks it keeps
// of new allocation sites) settles over the first few tens of levels; a program
// that maps no window system or decoders has little else, so the settling alone
// would pass 5% of an earlier level.
constexpr int kEarlyLevel = 30;
constexpr double kMemorySlack = 0.05;

// Resident memory by level, from the bot's progress lines ("... level 7 won, ... rss 1234 kB").
std::map<int, long> residentByLevel(const std::string& progress) {
    static const std::regex line(R"(autoplay: \S+ \S+ run \d+ level \d+ .*rss (\d+) kB)");
    std::map<int, long> out;
    int played = 0;
    for (auto it = std::sregex_iterator(progress.begin(), progress.end(), line);
         it != std::sregex_iterator(); ++it)
        out[++played] = std::stol((*it)[1].str());
    return out;
}

void soak(const char* game) {
    // A small quarantine fills within the first levels, so what grows after them is
    // the game's own memory and not the sanitizer's hold on freed blocks.
    const char* asan = std::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":quarantine_size_mb=8").c_str(), 1);
    testsupport::HeadlessRun run =
        testsupport::runHeadlessWith({"--autoplay", game, "--levels", std::to_string(kLevels)});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText.substr(0, 4000);
    EXPECT_EQ(run.stderrText.find("Sanitizer"), std::string::npos);

    std::map<int, long> resident = residentByLevel(run.stderrText);
    ASSERT_EQ(resident.size(), static_cast<size_t>(kLevels)) << run.stderrText.substr(0, 2000);
    long early = resident[kEarlyLevel], late = resident[kLevels];
    ASSERT_GT(early, 0);
    EXPECT_LE(std::abs(late - early), static_cast<long>(kMemorySlack * early))
        << "resident memory at level " << kEarlyLevel << ": " << early << " kB, at level "
        << kLevels << ": " << late << " kB";

    std::vector<std::string> scenes = testsupport::sceneNames(run.events);
    ASSERT_FALSE(scenes.empty());
    EXPECT_TRUE(testsupport::knownScreens().count(scenes.back())) << scenes.back();
    for (const testsupport::JsonValue& e : run.events) {
        std::string fault = testsupport::faultIn(e);
        EXPECT_EQ(fault, "") << "at frame " << static_cast<long>(e["frame"].number);
    }
}

TEST(Soak, HundredCafeLevels) { soak("cafe"); }

TEST(Soak, HundredMinigameLevels) { soak("minigame"); }

}  // namespace
