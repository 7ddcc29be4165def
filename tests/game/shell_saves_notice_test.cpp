// The main menu's notice board about the saves: which notices apply to a store,
// and the board on the real menu (through the runner) for a store that keeps
// nothing, one found damaged and one another copy of the game holds, clear of
// the buttons at every screen shape; a working store's menu has none.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Services.h"
#include "engine/View.h"
#include "platform/common/SqliteSettings.h"
#include "support/TraceTools.h"
#include "ui/SavesNotice.h"

namespace {

using testsupport::JsonValue;

// A store that says what a test tells it about itself.
class SaidStore final : public eng::SettingsStore {
public:
    SaidStore(bool kept, bool elsewhere, bool damaged)
        : kept(kept), elsewhere(elsewhere), damaged(damaged) {}
    int getInt(const std::string&) override { return 0; }
    float getFloat(const std::string&) override { return 0; }
    bool getBool(const std::string&) override { return false; }
    void setInt(const std::string&, int) override {}
    void setFloat(const std::string&, float) override {}
    void setBool(const std::string&, bool) override {}
    bool flush() override { return kept; }
    bool keepsWrites() const override { return kept; }
    bool keptElsewhere() const override { return elsewhere; }
    bool setAsideDamaged() const override { return damaged; }

private:
    bool kept, elsewhere, damaged;
};

TEST(SavesNotice, TellsThePlayerEachThingThatApplies) {
    struct Case {
        const char* name;
        bool kept, elsewhere, damaged;
        std::vector<std::string> says;  // a phrase of each notice, in the board's order
    };
    const Case cases[] = {
        {"saves kept", true, false, false, {}},
        {"nothing kept", false, false, false, {"can't be saved here"}},
        {"another copy holds them", false, true, false, {"open in another tab or window"}},
        {"damaged and set aside", true, false, true, {"was damaged"}},
        {"damaged, and nothing kept", false, false, true, {"can't be saved here", "was damaged"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = savesNotice(SaidStore(c.kept, c.elsewhere, c.damaged));
        if (c.says.empty()) {
            EXPECT_EQ(text, "");
        }
        size_t at = 0;
        for (const std::string& phrase : c.says) {
            size_t found = text.find(phrase, at);
            ASSERT_NE(found, std::string::npos) << text;
            at = found;
        }
        // No word of the log's: the player has none.
        for (const char* technical : {"log", "settings", "database", "SQLite", ".db"})
            EXPECT_EQ(text.find(technical), std::string::npos) << technical << " in: " << text;
    }
}

// Left, right, bottom and top of a node's world box.
struct Edges {
    double left, right, bottom, top;
};
Edges edges(const JsonValue& n) {
    const JsonValue& b = n["box"];
    return {b[0].number, b[0].number + b[2].number, b[1].number, b[1].number + b[3].number};
}

TEST(SavesNotice, TheMenuHangsItsBoardOnlyWhenSomethingIsWrongAndClearOfItsButtons) {
    testsupport::TempDir data;
    std::ofstream(data.path() + "/plainfile") << "x";
    testsupport::TempDir damaged, held;
    std::ofstream(damaged.path() + "/settings.db") << std::string(4096, 'z');
    // Another copy of the game, open on the folder for the whole test.
    auto otherCopy = platform::SqliteSettingsStore::open(platform::settingsDbPath(held.path()));
    struct Case {
        const char* name;
        std::string dataDir;
        int width, height;   // the frame
        const char* phrase;  // of the notice, or nullptr for no board
    };
    const Case cases[] = {
        {"a working store", data.path(), 960, 640, nullptr},
        {"nothing kept, 4:3", data.path() + "/plainfile/saves", 1024, 768, "can't be saved"},
        {"nothing kept, 16:9", data.path() + "/plainfile/saves", 1280, 720, "can't be saved"},
        {"nothing kept, a phone", data.path() + "/plainfile/saves", 2532, 1170, "can't be saved"},
        {"nothing kept, 21:9", data.path() + "/plainfile/saves", 2560, 1080, "can't be saved"},
        {"found damaged", damaged.path(), 1024, 768, "was damaged"},
        {"held by another copy", held.path(), 1280, 720, "open in another tab or window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::HeadlessRun run = testsupport::runHeadless(
            "frame " + std::to_string(c.width) + " " + std::to_string(c.height) +
                "\nset int app_installed 1\nstart\nwait 8.2\ndump\n",
            c.dataDir);
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const JsonValue& root = testsupport::lastTree(run.events);
        std::vector<const JsonValue*> boards =
            testsupport::shownNodes(root, "rt_chalkboard_blank.png");
        if (!c.phrase) {
            EXPECT_TRUE(boards.empty());
            continue;
        }
        ASSERT_EQ(boards.size(), 1u);
        std::vector<const JsonValue*> writing;
        testsupport::collectNodes(
            root,
            [&](const JsonValue& n) {
                return n["shown"].boolean && n["text"].str.find(c.phrase) != std::string::npos;
            },
            writing);
        ASSERT_EQ(writing.size(), 1u);
        Edges board = edges(*boards[0]), text = edges(*writing[0]);
        EXPECT_GT(text.left, board.left);
        EXPECT_LT(text.right, board.right);
        EXPECT_GT(text.bottom, board.bottom);
        EXPECT_LT(text.top, board.top);
        // Inside the visible rectangle.
        eng::ViewFit fit = eng::fitDesign({float(c.width), float(c.height)}, {480, 320});
        EXPECT_GE(board.left, fit.origin.x);
        EXPECT_GE(board.bottom, fit.origin.y);
        EXPECT_LE(board.top, fit.origin.y + fit.visible.height);
        for (const char* button : {"bh_menu_start.png", "bh_menu_minigame.png", "bh_menu_more.png",
                                   "bh_menu_about.png"}) {
            std::vector<const JsonValue*> shown = testsupport::shownNodes(root, button);
            ASSERT_EQ(shown.size(), 1u) << button;
            EXPECT_LT(board.right, edges(*shown[0]).left) << button;
        }
        // And below the sound button in the corner.
        std::vector<const JsonValue*> sound = testsupport::shownNodes(root, "btn_sound_on.png");
        ASSERT_EQ(sound.size(), 1u);
        EXPECT_LT(board.top, edges(*sound[0]).bottom);
    }
}

}  // namespace
