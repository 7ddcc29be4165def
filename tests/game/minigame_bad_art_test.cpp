// A minigame level over spoilt art: the girl's sheet missing or broken, one of
// its frames missing or out of its texture, a cupcake picture missing. Each shows
// the engine's stand-in with one log line, however often it is drawn, and the
// level plays on through catches, misses and the next level.
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "engine/Files.h"
#include "minigame_fixture.h"

namespace minigametest {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const fs::path& p, const std::string& text) {
    fs::remove(p);
    std::ofstream(p) << text;
}

// The plist text with FRAME's dict changed by EDIT (given the dict's text).
std::string withFrame(std::string plist, const std::string& frame,
                      const std::function<std::string(const std::string&)>& edit) {
    size_t key = plist.find("<key>" + frame + "</key>");
    size_t end = plist.find("</dict>", key) + 7;
    return plist.substr(0, key) + edit(plist.substr(key, end - key)) + plist.substr(end);
}

class MinigameBadArt : public MinigameFixture, public testing::WithParamInterface<int> {
protected:
    // Links the real assets into a folder of their own, then lets SPOIL change the
    // medium tier there.
    void useArt(const std::function<void(const fs::path& medium)>& spoil) {
        fs::path root = art.path(), real = BREWHAVEN_ASSET_DIR;
        for (const auto& e : fs::directory_iterator(real))
            if (!e.is_directory()) fs::create_symlink(e.path(), root / e.path().filename());
        for (const char* tier : {"small", "medium", "large"}) {
            fs::create_directory(root / tier);
            for (const auto& e : fs::directory_iterator(real / tier))
                fs::create_symlink(e.path(), root / tier / e.path().filename());
        }
        spoil(root / "medium");
        eng::setAssetRoot(root.string());
    }

    std::vector<std::string> logLines() const { return testsupport::logLines(events()); }

    // Two levels of 20 s each, the girl following the cupcakes: catches where the
    // art allows them, misses, the waits and the restarts.
    // Returns the cupcakes caught or missed.
    int playTwoLevels() {
        int ended = 0;
        for (int level = 0; level < 2; ++level) {
            startLevel({.number = 3, .spawnSpeed = 1.8f, .maxEggs = 3, .lives = 100});
            std::mt19937 gen(level);
            for (int i = 0; i < 400; ++i) scripted.push({static_cast<int>(gen() % 1000)});
            for (int f = 0; f < 20 * 60; ++f) {
                runFrames(1);
                int belt = status().lastSpawnBelt;
                if (belt != 0 && belt != status().girlBelt) tapZone(belt);
            }
            EXPECT_EQ(sceneName(), "EGGameplayScene");
            ended += minigame::run().eggPoints + (100 - minigame::run().eggLives);
        }
        return ended;
    }

    testsupport::TempDir art;
};

struct Fault {
    const char* name;
    std::function<void(const fs::path&)> spoil;
    std::string line;
    const char* standIn;  // a frame shown as the placeholder, or none to look at
};

const Fault kFaults[] = {
    {"sheet missing", [](const fs::path& m) { fs::remove(m / "coffeegirl.plist"); },
     "missing sprite sheet: coffeegirl.plist", "girl_arm.png"},
    {"sheet broken",
     [](const fs::path& m) { writeText(m / "coffeegirl.plist", "<plist><dict><key>fr"); },
     "sprite sheet coffeegirl.plist is malformed", "girl_arm.png"},
    {"frame missing",
     [](const fs::path& m) {
         writeText(m / "coffeegirl.plist",
                   withFrame(readText(m / "coffeegirl.plist"), "girl_arm.png",
                             [](const std::string&) { return std::string(); }));
     },
     "missing sprite frame: girl_arm.png", "girl_arm.png"},
    {"frame outside its texture",
     [](const fs::path& m) {
         writeText(m / "coffeegirl.plist",
                   withFrame(readText(m / "coffeegirl.plist"), "catch_3.png", [](std::string d) {
                       size_t x = d.find("<key>x</key>");
                       size_t v = d.find("<integer>", x) + 9;
                       return d.insert(v, "99999");
                   }));
     },
     "sprite sheet coffeegirl.plist: frame catch_3.png lies outside its texture", nullptr},
    {"cupcake picture missing", [](const fs::path& m) { fs::remove(m / "cake_blue.png"); },
     "missing picture: cake_blue.png", nullptr},
};

TEST_P(MinigameBadArt, ShowsAStandInWithOneLogLineAndTheLevelPlays) {
    const Fault& f = kFaults[GetParam()];
    SCOPED_TRACE(f.name);
    useArt(f.spoil);
    int ended = playTwoLevels();
    std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[0] + " / " + lines.back());
    EXPECT_EQ(lines[0].rfind(f.line, 0), 0u) << lines[0];
    if (f.standIn) {
        JsonValue root = tree();
        std::vector<const JsonValue*> shown = testsupport::nodesWithImage(root, f.standIn);
        ASSERT_FALSE(shown.empty());
        // 32 units, rounded to whole pixels of the tier.
        EXPECT_NEAR((*shown[0])["box"][2].number / (*shown[0])["scale"][0].number, 32, 0.2)
            << "not the placeholder's size";
    }
    EXPECT_GE(ended, 6);
}

INSTANTIATE_TEST_SUITE_P(Faults, MinigameBadArt, testing::Range(0, 5));

}  // namespace
}  // namespace minigametest
