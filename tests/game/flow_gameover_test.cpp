// The cafe's game-over screen: the picture, then the saved run cleared and the
// board (whose own tests are with the minigame's, in high_score_board_test).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cafe/GameOver.h"
#include "cafe/RunState.h"
#include "flow_helpers.h"
#include "minigame/EGGameOver.h"
#include "minigame/EGRunState.h"
#include "support/StageFixture.h"

namespace {

using testsupport::JsonValue;

class GameOverFlow : public testsupport::StageFixture {};

TEST_F(GameOverFlow, ClearsTheSavedLevelAndOpensTheBoardAfterThreeSeconds) {
    store->setInt("levelSave", 6);
    run(GameOver::createScene());
    EXPECT_EQ(effects(), std::vector<std::string>{"Game_Over.mp3"});
    flowtest::expectGameOverPicture(tree());

    tap(240, 160);  // taps are ignored
    wait(2.85);
    EXPECT_EQ(sceneName(), "GameOver");
    EXPECT_TRUE(flowtest::storeEvents(events()).empty());
    clearTrace();

    wait(0.2);
    EXPECT_EQ(sceneName(), "HighScores");
    EXPECT_EQ(flowtest::storeEvents(events(), true),
              (std::vector<std::string>{"int levelSave 0", "flush", "scene HighScores"}));
    EXPECT_EQ(flowtest::reopenStore(dataDir.path())->getInt("levelSave"), 0);
    // The game-over screen let go of every cached picture on its way out.
    EXPECT_EQ(stage().textures().count(), 0u);
}

// Both games' cards write the run's score and the level it was lost in under the sign.
TEST_F(GameOverFlow, TheCardShowsTheRunsScoreAndLevel) {
    struct Case {
        const char* score;
        const char* level;
        std::function<eng::Scene*()> build;
    };
    cafe::run().score = 1234;
    cafe::run().currentLevel = 7;
    minigame::run().eggPoints = 56;
    minigame::run().eggLevel = 3;
    const Case cases[] = {{"SCORE 1234", "LEVEL 7", [] { return GameOver::createScene(); }},
                          {"SCORE 56", "LEVEL 3", [] { return EGGameOver::createScene(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        run(c.build());
        JsonValue root = tree();
        std::vector<const JsonValue*> picture = testsupport::shownNodes(root, "bh_game_over.png");
        ASSERT_EQ(picture.size(), 1u);
        const JsonValue& box = (*picture[0])["box"];
        std::vector<const JsonValue*> lines[2] = {testsupport::shownNodes(root, c.score),
                                                  testsupport::shownNodes(root, c.level)};
        ASSERT_EQ(lines[0].size(), 1u);
        ASSERT_EQ(lines[1].size(), 1u);
        auto [sx, sy] = testsupport::boxCentre(*lines[0][0]);
        auto [lx, ly] = testsupport::boxCentre(*lines[1][0]);
        EXPECT_GT(sy, ly) << "the score over the level";
        // In the picture's lower band, under the sign, and drawn over the picture.
        EXPECT_GT(ly, box[1].number);
        EXPECT_LT(sy, box[1].number + box[3].number * 0.3);
        EXPECT_GT(sx, box[0].number + box[2].number * 0.2);
        EXPECT_LT(sx, box[0].number + box[2].number * 0.6);
        EXPECT_GT((*lines[0][0])["z"].number, (*picture[0])["z"].number);
    }
}

}  // namespace
