// Leaving a level from the pause overlay keeps the run saved when the level began.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cafe/DifficultySelect.h"
#include "cafe/GameEngine.h"
#include "cafe/RunState.h"
#include "flow_helpers.h"
#include "support/StageFixture.h"

namespace {

using testsupport::JsonValue;

class QuitFlow : public testsupport::StageFixture {
protected:
    // Difficulty screen, then its continue button; ends with the level running.
    void continueFromDifficultyScreen() {
        run(DifficultySelect::createScene());
        wait(0.35);
        JsonValue screen = tree();
        const JsonValue* cont = flowtest::itemShowing(screen, "bh_menu_cont.png");
        ASSERT_TRUE(cont);
        tapCentre(*cont);
        ASSERT_EQ(sceneName(), "GameplayScene");
    }
    void tapCentre(const JsonValue& node) {
        auto [x, y] = testsupport::boxCentre(node);
        // The pause button is centred on the top edge; touch just inside the screen.
        tap(static_cast<float>(x), static_cast<float>(std::min(y, 319.0)));
        runFrames(1);
    }
};

TEST_F(QuitFlow, QuittingLevelTwoAndContinuingReplaysItFromItsStart) {
    // What winning level 1 with 30 points stored.
    store->setInt("levelSave", 2);
    store->setInt("lvlTypeSave", 2);
    store->setInt("scoreSave", 30);
    store->setInt("goalSave", 90);
    store->setInt("increaseSave", 60);
    store->setFloat("patienceSave", 6.9f);
    store->setFloat("movementSave", 4.8f);
    store->setFloat("spawnSave", 2.8f);
    store->setBool("difficultySave", false);
    store->flush();

    continueFromDifficultyScreen();
    EXPECT_EQ(cafe::run().currentLevel, 2);
    wait(10);
    cafe::run().score = 75;  // points of this level that the quit must not keep
    clearTrace();

    JsonValue level = tree();
    const JsonValue* pause = flowtest::itemShowing(level, "button_pause.png");
    ASSERT_TRUE(pause);
    tapCentre(*pause);
    ASSERT_TRUE(stage().isPaused());
    JsonValue paused = tree();
    std::vector<const JsonValue*> quit = testsupport::nodesWithText(paused, "SAVE & QUIT");
    ASSERT_EQ(quit.size(), 1u);
    tapCentre(*quit[0]);
    EXPECT_EQ(sceneName(), "MainMenuScreen");
    EXPECT_FALSE(stage().isPaused());
    EXPECT_TRUE(flowtest::storeEvents(events()).empty()) << "the quit wrote to the store";

    continueFromDifficultyScreen();
    EXPECT_EQ(cafe::run().currentLevel, 2);
    EXPECT_EQ(cafe::run().newLevel, 2);
    EXPECT_EQ(cafe::run().score, 30);
    EXPECT_EQ(cafe::run().goalScore, 90);
    EXPECT_FLOAT_EQ(cafe::run().timeLeft, 180.0f);
    EXPECT_GT(cafe::run().gameTimer, 179.0f);  // a frame or two of the new clock may have run
}

}  // namespace
