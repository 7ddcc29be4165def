// The cafe's game-over screen: the picture, then the saved run cleared and the
// board (whose own tests are with the minigame's, in high_score_board_test).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cafe/GameOver.h"
#include "flow_helpers.h"
#include "support/StageFixture.h"

namespace {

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

}  // namespace
