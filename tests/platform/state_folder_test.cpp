// The desktop's state folder: where it is, the crash copy an older version left
// among the saves, and the window size kept between launches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "platform/desktop/StateFolder.h"
#include "support/EnvGuard.h"
#include "support/LogCapture.h"
#include "support/TraceTools.h"

namespace fs = std::filesystem;
using testsupport::EnvGuard;

namespace {

// The option is used exactly as given, while brewhaven is appended to the XDG folder and to
// .local/state under HOME. A relative XDG value is passed over, so xdg/relative ends in the HOME
// folder.
TEST(StateFolder, FollowsTheDataDirOptionThenXdgStateHomeThenHome) {
    struct Case {
        std::string dataDir;
        std::optional<std::string> xdg;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"/srv/save", "/xdg", "/srv/save"},
        {"", "/xdg", "/xdg/brewhaven"},
        {"", "xdg/relative", "/home/u/.local/state/brewhaven"},
        {"", std::nullopt, "/home/u/.local/state/brewhaven"},
    };
    // A fixed HOME keeps the two fallback cases independent of the account running the tests.
    EnvGuard home("HOME", "/home/u");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EnvGuard xdg("XDG_STATE_HOME", c.xdg);
        EXPECT_EQ(desktop::stateFolder(c.dataDir), c.expected);
    }
}

// The blocks build on each other's files, so their order matters: the copy moved in the first is
// the one that must survive the second.
TEST(StateFolder, MovesAnOldCrashCopyOutOfTheSavesOnce) {
    testsupport::TempDir dir;
    // Nothing here creates the state folder or its parent, so prepareStateFolder has to make both
    // before the copy can arrive.
    const std::string data = dir.path() + "/data", state = dir.path() + "/state/brewhaven";
    auto put = [](const std::string& folder, const std::string& text) {
        fs::create_directories(folder);
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the next step reads it.
        std::ofstream(folder + "/last-session.txt") << text;
    };
    auto read = [](const std::string& file) {
        std::string text;
        // The marker tells a file that cannot be read from one that is empty.
        return eng::readFile(file, text) ? text : std::string("(none)");
    };
    put(data, "old crash\n");
    {
        testsupport::LogCapture log;
        ASSERT_TRUE(desktop::prepareStateFolder(data, state));
        EXPECT_EQ(read(state + "/last-session.txt"), "old crash\n");
        EXPECT_FALSE(fs::exists(data + "/last-session.txt"));
        // Stops the test on an empty log, since the next check indexes the first line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("moved the last crash's copy to " + state), std::string::npos)
            << log.lines()[0];
    }
    {
        // A copy in the state folder is the newer one: an old one stays where it is.
        put(data, "older crash\n");
        testsupport::LogCapture log;
        ASSERT_TRUE(desktop::prepareStateFolder(data, state));
        EXPECT_EQ(read(state + "/last-session.txt"), "old crash\n");
        EXPECT_EQ(read(data + "/last-session.txt"), "older crash\n");
        EXPECT_TRUE(log.lines().empty());
    }
    {
        // One folder for both (--data-dir): nothing to move.
        testsupport::LogCapture log;
        // With the same path on both sides, the file must be neither removed nor overwritten by
        // itself.
        ASSERT_TRUE(desktop::prepareStateFolder(data, data));
        EXPECT_EQ(read(data + "/last-session.txt"), "older crash\n");
        EXPECT_TRUE(log.lines().empty());
    }
    testsupport::LogCapture log;
    // Linux allows no new folders in /proc, even for root, so creating this one fails reliably.
    EXPECT_FALSE(desktop::prepareStateFolder(data, "/proc/no-state-here"));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(StateFolder, KeepsTheWindowSizeAndIgnoresAFileItDidNotWrite) {
    testsupport::TempDir dir;
    const std::string state = dir.path() + "/state";
    // The folder does not exist yet, which must read as no kept size.
    EXPECT_EQ(desktop::keptWindowSize(state), std::nullopt);
    // Creates the folder as well, and the writes in the loop below rely on it being there.
    ASSERT_TRUE(desktop::keepWindowSize(state, {1280, 720}));
    std::optional<eng::Size> kept = desktop::keptWindowSize(state);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->width, 1280);
    EXPECT_EQ(kept->height, 720);
    // Each text breaks the form of two numbers in its own way: nothing, one number, a foreign
    // separator, a third number, and words.
    for (const char* text : {"", "1280", "1280 x 720\n", "1280 720 3\n", "wide tall\n"}) {
        SCOPED_TRACE(text);
        // Opening the stream replaces the previous content, so the valid 1280 by 720 is gone and
        // cannot be what is read back.
        std::ofstream(state + "/window-size") << text;
        EXPECT_EQ(desktop::keptWindowSize(state), std::nullopt);
    }
    testsupport::LogCapture log;
    EXPECT_FALSE(desktop::keepWindowSize("/proc/no-state-here", {800, 600}));
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
