// A saved cafe run with one hostile value written straight into the store,
// continued through the menus by the autoplay bot: the game plays the level,
// a value it cannot use is replaced by the new run's with one log line naming
// the key, and a value it can use is kept without a word.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/common/SqliteSettings.h"
#include "support/TraceTools.h"

namespace fs = std::filesystem;

namespace {

using testsupport::JsonValue;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Case {
    const char* name;
    std::function<void(eng::SettingsStore&)> write;
    const char* key;      // the key the log names, or nullptr for no line
    int level;            // the level the continued run plays
    int goal;             // and its goal as the level shows it
    bool resumed = true;  // false: the game sees nothing to continue
};

// The real save the cases start from: a normal run that has won levels 1 and 2.
constexpr int kSavedLevel = 3, kSavedScore = 90, kSavedGoal = 170;

const std::string& baseSave() {
    static testsupport::TempDir dir;
    static bool made = false;
    if (!made) {
        testsupport::HeadlessRun r = testsupport::runHeadlessWith(
            {"--autoplay", "cafe", "--levels", std::to_string(kSavedLevel - 1)}, dir.path());
        EXPECT_EQ(r.exitCode, 0) << r.stderrText;
        made = true;
    }
    return dir.path();
}

TEST(HostileSave, ContinuedRunsPlayOnWithTheNewRunsValueForWhatTheyCannotUse) {
    auto i = [](const char* k, int v) { return [=](eng::SettingsStore& s) { s.setInt(k, v); }; };
    auto f = [](const char* k, float v) {
        return [=](eng::SettingsStore& s) { s.setFloat(k, v); };
    };
    const std::vector<Case> cases = {
        {"as saved", [](eng::SettingsStore&) {}, nullptr, kSavedLevel, kSavedGoal},
        {"negative level", i("levelSave", -5), nullptr, 1, 30, false},
        {"huge level as a float", f("levelSave", 1e30f), "levelSave", 1, kSavedGoal},
        {"level as a float", f("levelSave", 4.0f), nullptr, 4, kSavedGoal},
        {"level far beyond any played", i("levelSave", 2'000'000'000), "levelSave", 1, kSavedGoal},
        {"shop far beyond the eight", i("lvlTypeSave", 2'147'483'647), "lvlTypeSave", kSavedLevel,
         kSavedGoal},
        {"shop zero", i("lvlTypeSave", 0), "lvlTypeSave", kSavedLevel, kSavedGoal},
        {"negative score", i("scoreSave", -100), "scoreSave", kSavedLevel, kSavedGoal},
        {"negative goal", i("goalSave", -1), "goalSave", kSavedLevel, 30},
        {"goal below the score", i("goalSave", 10), nullptr, kSavedLevel, 10},
        {"huge goal", i("goalSave", 2'147'483'000), "goalSave", kSavedLevel, 30},
        {"negative increase", i("increaseSave", -40), "increaseSave", kSavedLevel, kSavedGoal},
        {"patience NaN", f("patienceSave", kNaN), "patienceSave", kSavedLevel, kSavedGoal},
        {"patience infinite", f("patienceSave", kInf), "patienceSave", kSavedLevel, kSavedGoal},
        {"patience zero", f("patienceSave", 0.0f), "patienceSave", kSavedLevel, kSavedGoal},
        {"patience as an int", i("patienceSave", 5), nullptr, kSavedLevel, kSavedGoal},
        {"spawn zero", f("spawnSave", 0.0f), "spawnSave", kSavedLevel, kSavedGoal},
        {"spawn negative", f("spawnSave", -3.0f), "spawnSave", kSavedLevel, kSavedGoal},
        {"spawn huge", f("spawnSave", 1e30f), "spawnSave", kSavedLevel, kSavedGoal},
        {"movement minus infinity", f("movementSave", -kInf), "movementSave", kSavedLevel,
         kSavedGoal},
        // In range for a timer, yet no level can be played with them.
        {"patience a thousandth", f("patienceSave", 0.001f), "patienceSave", kSavedLevel,
         kSavedGoal},
        {"patience the least float", f("patienceSave", 1e-45f), "patienceSave", kSavedLevel,
         kSavedGoal},
        {"spawn ten minutes", f("spawnSave", 600.0f), "spawnSave", kSavedLevel, kSavedGoal},
        {"movement ten minutes", f("movementSave", 600.0f), "movementSave", kSavedLevel,
         kSavedGoal},
        {"hard's shortest patience", f("patienceSave", 1.9f), nullptr, kSavedLevel, kSavedGoal},
        {"difficulty as a float", f("difficultySave", 0.0f), nullptr, kSavedLevel, kSavedGoal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir data;
        fs::copy_file(platform::settingsDbPath(baseSave()), platform::settingsDbPath(data.path()));
        {
            auto store = platform::SqliteSettingsStore::open(platform::settingsDbPath(data.path()));
            c.write(*store);
            ASSERT_TRUE(store->flush());
        }
        std::string report = data.path() + "/report.jsonl";
        testsupport::HeadlessRun r = testsupport::runHeadlessWith(
            {"--autoplay", "cafe", "--levels", "1", "--continue", "--report", report}, data.path());
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;

        std::ifstream in(report);
        std::string line;
        ASSERT_TRUE(std::getline(in, line));
        JsonValue level = testsupport::parseJson(line);
        EXPECT_EQ(level["continued"].boolean, c.resumed);
        EXPECT_EQ(static_cast<int>(level["level"].number), c.level);
        EXPECT_EQ(static_cast<int>(level["goal"].number), c.goal);
        EXPECT_GE(level["score"].number, 0);

        std::vector<std::string> said = testsupport::logLines(r.events, "saved run: ");
        if (c.key) {
            EXPECT_EQ(said.size(), 1u);
            for (const std::string& l : said)
                EXPECT_EQ(l.find(std::string("saved run: ") + c.key + " holds "), 0u) << l;
        } else {
            EXPECT_TRUE(said.empty()) << said[0];
        }
    }
}

}  // namespace
