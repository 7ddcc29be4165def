// Random taps and drags all over every screen for minutes of play: the game
// must never crash, hang or fail a script, whatever the player does. (The
// sanitizer run plays the same, so a memory fault anywhere in it fails too.)
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>
#include <set>
#include <sstream>
#include <string>

#include "cafe/RunState.h"
#include "minigame/EGRunState.h"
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

// Every screen a player can reach; a new screen joins this list.
const std::set<std::string> kScreens = {
    // the shell and the cafe
    "SplashScreen", "Tos", "MainMenuScreen", "DifficultySelect", "EraseSaveScreen", "NoSaveScreen",
    "GameplayScene", "ResultsScreen", "GameOver", "HighScores", "About", "HowToPlay",
    // the minigame
    "EGMainMenu", "EGHowTo", "EGEraseSaveScreen", "EGGameplayScene", "EGResultsScene", "EGGameOver",
    "EGHighScores",
    // more games
    "MoreGamesScreen"};

// Every settings key the game writes.
std::set<std::string> knownKeys() {
    std::set<std::string> keys = {
        "app_installed",    cafe::keys::kLevel,     cafe::keys::kLevelType, cafe::keys::kScore,
        cafe::keys::kGoal,  cafe::keys::kIncrease,  cafe::keys::kPatience,  cafe::keys::kMovement,
        cafe::keys::kSpawn, cafe::keys::kDifficulty};
    keys.insert(cafe::keys::kHighScores.begin(), cafe::keys::kHighScores.end());
    for (const char* k : {minigame::keys::kLevel, minigame::keys::kScore, minigame::keys::kCombo,
                          minigame::keys::kLives, minigame::keys::kSpawn, minigame::keys::kMax,
                          minigame::keys::kGoal, minigame::keys::kIncrease})
        keys.insert(k);
    keys.insert(minigame::keys::kHighScores.begin(), minigame::keys::kHighScores.end());
    return keys;
}

bool isFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// What must hold after every step of any play: the game is on one of its
// screens, writes only its own settings keys, and never reaches for an asset
// that is not there (a picture, frame, font or sound).
void expectSoundAtEveryStep(const testsupport::HeadlessRun& run, unsigned seed) {
    const std::set<std::string> keys = knownKeys();
    for (const testsupport::JsonValue& e : run.events) {
        const std::string& ev = e["ev"].str;
        std::string at = "seed " + std::to_string(seed) + " at frame " +
                         std::to_string(static_cast<long>(e["frame"].number));
        if (ev == "scene") {
            EXPECT_TRUE(kScreens.count(e["name"].str))
                << at << ": unknown screen " << e["name"].str;
        } else if (ev == "set") {
            EXPECT_TRUE(keys.count(e["key"].str))
                << at << ": unknown settings key " << e["key"].str;
        } else if (ev == "log") {
            const std::string& text = e["text"].str;
            EXPECT_TRUE(text.rfind("missing ", 0) != 0 &&
                        text.find("sprite sheet") == std::string::npos)
                << at << ": " << text;
        } else if (ev == "audio" && e.has("file")) {
            EXPECT_TRUE(isFile(std::string(BREWHAVEN_ASSET_DIR) + "/" + e["file"].str))
                << at << ": missing sound " << e["file"].str;
        }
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
