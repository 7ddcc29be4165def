// A level never plays while the player cannot see it, in either game, through the
// runner's commands: the app in the background, or the player looking away (the
// desktop window without the focus, the page upright), pauses the level under its
// pause board, and a level that opens while the player looks away opens paused.
// Coming back always finds the level paused.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/Navigation.h"
#include "cafe/GameEngine.h"
#include "cafe/RunState.h"
#include "engine/ClassName.h"
#include "engine/Files.h"
#include "engine/Stage.h"
#include "minigame/EGRunState.h"
#include "platform/headless/Runner.h"
#include "support/TraceTools.h"

namespace {

// The pause board's tag among a level's children.
constexpr int kPauseOverlayTag = 23;

struct Game {
    const char* name;
    void (*open)();  // opens a level of a new run from the main menu
    void (*win)();   // the level is won: its results screen opens
    const char* levelScene;
    const char* resultsScene;
};

void PrintTo(const Game& g, std::ostream* os) { *os << g.name; }

const Game kGames[] = {
    {"cafe", [] { GameEngine::sharedEngine()->start(); },
     [] { GameEngine::sharedEngine()->showResultsScreen(); }, "GameplayScene", "ResultsScreen"},
    {"minigame",
     [] {
         minigame::run().newRun();
         nav::toEGLevel();
     },
     [] { nav::toEGResults(); }, "EGGameplayScene", "EGResultsScene"},
};

class Unseen : public ::testing::TestWithParam<Game> {
protected:
    void SetUp() override {
        eng::setAssetRoot(BREWHAVEN_ASSET_DIR);
        headless::RunOptions options;
        options.dataDir = data.path();
        options.onLine = [](const std::string&) {};
        session = std::make_unique<headless::ScriptSession>(options);
        play("set int app_installed 1\nstart\nwait 7.5\n");
        ASSERT_EQ(scene(), "MainMenuScreen");
    }
    void TearDown() override { session.reset(); }

    void play(const std::string& script) {
        std::istringstream lines(script);
        std::string error;
        for (std::string line; std::getline(lines, line);)
            ASSERT_TRUE(session->runLine(line, error)) << line << ": " << error;
    }
    void openLevel() {
        GetParam().open();
        play("wait 1\n");
        ASSERT_EQ(scene(), GetParam().levelScene);
        ASSERT_FALSE(pausedUnderItsBoard());
    }
    std::string scene() const { return eng::gameClassName(eng::Stage::instance().runningScene()); }
    bool pausedUnderItsBoard() const {
        eng::Stage& stage = eng::Stage::instance();
        return stage.isPaused() && stage.runningScene()->getChildByTag(kPauseOverlayTag);
    }

    testsupport::TempDir data;
    std::unique_ptr<headless::ScriptSession> session;
};

TEST_P(Unseen, ALevelSentToTheBackgroundComesBackPausedAndResumesAsEver) {
    openLevel();
    float clock = cafe::run().gameTimer;
    play("background\nwait 2\nforeground\nwait 1\n");
    EXPECT_TRUE(pausedUnderItsBoard());
    EXPECT_EQ(cafe::run().gameTimer, clock);
    play("back\nwait 0.5\n");
    EXPECT_FALSE(eng::Stage::instance().isPaused());
    EXPECT_EQ(scene(), GetParam().levelScene);
}

TEST_P(Unseen, ALevelPausesAsThePlayerLooksAwayAndStaysPausedWhenTheyLookBack) {
    openLevel();
    play("look-away\n");
    EXPECT_TRUE(pausedUnderItsBoard()) << "paused at once, before another frame";
    play("wait 2\nlook-back\nwait 1\n");
    EXPECT_TRUE(pausedUnderItsBoard());
}

TEST_P(Unseen, ALevelThatOpensWhileThePlayerLooksAwayOpensPaused) {
    openLevel();
    GetParam().win();
    play("frames 1\n");
    ASSERT_EQ(scene(), GetParam().resultsScene);
    play("look-away\nwait 8\n");
    ASSERT_EQ(scene(), GetParam().levelScene);
    EXPECT_TRUE(pausedUnderItsBoard());
    if (std::string(GetParam().name) == "cafe") {
        EXPECT_EQ(cafe::run().gameTimer, cafe::kLevelSeconds) << "the next level's clock ran";
    }
    play("look-back\nwait 1\n");
    EXPECT_TRUE(pausedUnderItsBoard());
}

INSTANTIATE_TEST_SUITE_P(BothGames, Unseen, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<Game>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
