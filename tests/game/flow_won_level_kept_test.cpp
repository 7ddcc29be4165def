// A won level is on disk from the frame its results screen opens: the game
// killed one frame later continues at the next level.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/Navigation.h"
#include "cafe/GameEngine.h"
#include "engine/ClassName.h"
#include "engine/Files.h"
#include "engine/Stage.h"
#include "flow_helpers.h"
#include "minigame/EGRunState.h"
#include "platform/headless/Runner.h"
#include "support/TraceTools.h"

namespace {

// Plays SCRIPT in a child process of the game in this one, with its store in DATA_DIR;
// then WIN wins a level, and the child is killed (SIGKILL: nothing flushed, nothing
// left) one frame after the running scene became RESULTS. False when the child ended
// any other way.
bool killOneFrameIntoResults(const std::string& script, const std::function<void()>& win,
                             const char* results, const std::string& dataDir) {
    pid_t child = ::fork();
    if (child == 0) {
        eng::setAssetRoot(BREWHAVEN_ASSET_DIR);
        headless::RunOptions options;
        options.dataDir = dataDir;
        options.onLine = [](const std::string&) {};
        headless::ScriptSession session(options);
        std::string error;
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);)
            if (!session.runLine(line, error)) std::_Exit(3);
        win();
        for (int frame = 0; frame < 60; ++frame) {
            session.frames(1);
            if (eng::gameClassName(eng::Stage::instance().runningScene()) != results) continue;
            session.frames(1);
            std::raise(SIGKILL);
        }
        std::_Exit(4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

const char* const kToMainMenu = "set int app_installed 1\nstart\nwait 7.5\n";

TEST(WonLevelKept, CafeKilledOneFrameIntoLevelUpContinuesTheNextLevel) {
    testsupport::TempDir data;
    // A saved level 1 whose goal is scored already: won on its first goal check.
    std::string saved =
        "set int levelSave 1\nset int lvlTypeSave 1\nset int scoreSave 30\nset int goalSave 30\n"
        "set int increaseSave 40\nset float patienceSave 7\nset float movementSave 5\n"
        "set float spawnSave 3\nset bool difficultySave false\n";
    ASSERT_TRUE(killOneFrameIntoResults(
        saved + kToMainMenu, [] { GameEngine::sharedEngine()->continued(); }, "ResultsScreen",
        data.path()));

    std::string report = data.path() + "/report.jsonl";
    testsupport::HeadlessRun r = testsupport::runHeadlessWith(
        {"--autoplay", "cafe", "--levels", "1", "--continue", "--report", report}, data.path());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    std::ifstream in(report);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    testsupport::JsonValue level = testsupport::parseJson(line);
    EXPECT_TRUE(level["continued"].boolean);
    EXPECT_EQ(level["level"].number, 2);
    EXPECT_EQ(level["goal"].number, 90);
    EXPECT_EQ(level["start_score"].number, 30);
}

TEST(WonLevelKept, MinigameKilledOneFrameIntoLevelCompleteKeepsTheRunSaved) {
    testsupport::TempDir data;
    auto win = [] {
        minigame::run().newRun();
        minigame::run().eggPoints = 10;
        nav::toEGResults();
    };
    ASSERT_TRUE(killOneFrameIntoResults(kToMainMenu, win, "EGResultsScene", data.path()));
    auto disk = flowtest::reopenStore(data.path());
    EXPECT_EQ(disk->getInt("egLevelSave"), 2);
    EXPECT_EQ(disk->getInt("egScoreSave"), 10);
}

}  // namespace
