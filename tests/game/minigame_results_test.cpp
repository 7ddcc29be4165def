// What follows a minigame level: the level-complete screen, the game-over screen
// and the minigame high-score board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow_helpers.h"
#include "minigame/EGGameOver.h"
#include "minigame/EGHighScores.h"
#include "minigame/EGResultsScene.h"
#include "minigame/EGRunState.h"
#include "support/StageFixture.h"

namespace {

using testsupport::JsonValue;
using testsupport::shownNodes;

// Fixture that starts each test from a default run state and lets it judge a scene by what it
// leaves behind: the event trace, the node tree and the settings store.
class MinigameAfterLevel : public testsupport::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // The run is shared by the whole process, so a level or score from an earlier test would
        // leak into this one. Clearing it also gives the level 0 that the never-started case
        // relies on.
        minigame::run() = {};
    }
    std::vector<std::string> logsStartingWith(const std::string& prefix) {
        return testsupport::logLines(events(), prefix);
    }
    // Texts of the shown labels on the board's score column, top to bottom.
    std::vector<std::string> shownScores() {
        // The collected labels point into this tree, so it has to live until their texts are
        // copied out below.
        JsonValue root = tree();
        std::vector<const JsonValue*> labels;
        testsupport::collectNodes(
            root,
            [](const JsonValue& n) {
                // The column is picked out by position alone: x exactly 300 and y below 200.
                // Moving the board's labels would leave this list empty. Hidden labels are left
                // out, so a table of 40, 30, 25, 0, 0 gives only three texts.
                return n["type"].str == "label" && n["pos"][0].number == 300 &&
                       n["pos"][1].number < 200 && n["shown"].boolean;
            },
            labels);
        std::vector<std::string> out;
        for (const JsonValue* l : labels) out.push_back((*l)["text"].str);
        return out;
    }
};

// The level the run stands at before the scene opens, and the picture expected for it.
struct BannerCase {
    int32_t won;
    const char* banner;
};

class Banner : public MinigameAfterLevel, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(Banner, AlternatesByTheLevelJustWon) {
    minigame::run().newRun();
    // Set after newRun(), which puts the run back at level 1.
    minigame::run().eggLevel = GetParam().won;
    run(EGResultsScene::createScene());
    flowtest::expectCentredPicture(tree(), GetParam().banner, 50, 0.6);
}

// Odd levels give the green banner and even ones the striped one, but level 0 gives green although
// it is even.
INSTANTIATE_TEST_SUITE_P(Levels, Banner,
                         ::testing::Values(BannerCase{1, "bh_levelup_green.png"},
                                           BannerCase{2, "bh_levelup_stripe.png"},
                                           BannerCase{3, "bh_levelup_green.png"},
                                           BannerCase{0, "bh_levelup_green.png"}));

TEST_F(MinigameAfterLevel, LevelCompleteSavesAsItOpensAndPlaysTheNextLevelSevenSecondsIn) {
    minigame::run().newRun();
    minigame::run().eggPoints = 10;
    // Cleared before the scene opens, so that the first store write found below is the scene's
    // own.
    clearTrace();
    run(EGResultsScene::createScene());
    EXPECT_EQ(effects(), std::vector<std::string>{"Level_Up.mp3"});
    EXPECT_TRUE(music().empty());
    JsonValue root = tree();
    std::vector<const JsonValue*> background = shownNodes(root, "cakecatch_bg.png");
    ASSERT_EQ(background.size(), 1u);
    // Fitted to 1.11 of the width at 0.73 of the height, its margin reaching the bottom edge.
    const JsonValue& box = (*background[0])["box"];
    // The width is 1.11 * 480 = 532.8. The top edge is 233.6 + 233.1 = 466.7, and the bottom edge
    // must lie at 0 or lower.
    EXPECT_NEAR(box[2].number, 1.11 * 480, 1e-3);
    EXPECT_NEAR(box[1].number + box[3].number, 0.73 * 320 + 1.11 * 420 / 2, 0.05);
    EXPECT_LE(box[1].number, 0);
    // The banner is the won level's; the run already stands at the next level, stored.
    EXPECT_EQ(shownNodes(root, "bh_levelup_green.png").size(), 1u);
    EXPECT_EQ(minigame::run().eggLevel, 2);
    std::vector<std::string> writes = flowtest::storeEvents(events());
    // front() and back() need at least one entry. Only the ends of the save are pinned here: the
    // new level comes first and the flush last, after all the values.
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.front(), "int egLevelSave 2");
    EXPECT_EQ(writes.back(), "flush");
    // Read through a reopened store, so the value must have reached the disk and not just memory.
    EXPECT_EQ(flowtest::reopenStore(dataDir.path())->getInt("egLevelSave"), 2);

    tap(240, 160);  // nothing here answers a tap
    // The scene came in on frame 1; the next level 7 s later.
    clearTrace();
    // Seven seconds are 420 frames, so a scene that came in on frame 1 gives way on frame 421.
    // Counting from the current frame allows for those the tap used up.
    runFrames(420 - frame);
    EXPECT_EQ(sceneName(), "EGResultsScene");
    EXPECT_TRUE(flowtest::storeEvents(events()).empty());
    runFrames(1);
    EXPECT_EQ(sceneName(), "EGGameplayScene");
    // Opening the gameplay scene must not raise the level a second time.
    EXPECT_EQ(minigame::run().eggLevel, 2);
}

TEST_F(MinigameAfterLevel, LevelCompleteOfARunNeverStartedSavesNothing) {
    // Level 0, as at process start.
    run(EGResultsScene::createScene());
    // The level still goes from 0 to 1 in memory; only the store stays untouched.
    EXPECT_EQ(minigame::run().eggLevel, 1);
    EXPECT_TRUE(flowtest::storeEvents(events()).empty());
}

TEST_F(MinigameAfterLevel, GameOverMergesAtOnceAndClearsTheSaveAfterThreeSeconds) {
    const int32_t table[5] = {40, 25, 0, 0, 0};
    for (size_t i = 0; i < 5; ++i) store->setInt(minigame::keys::kHighScores[i], table[i]);
    // Any level but 0 would do, so that the later clearing shows.
    store->setInt("egLevelSave", 6);
    minigame::run().newRun();
    // 30 falls between 40 and 25: it takes second place, 25 moves to third and one of the zeros
    // drops off the end.
    minigame::run().eggPoints = 30;
    run(EGGameOver::createScene());
    EXPECT_EQ(effects(), std::vector<std::string>{"Game_Over.mp3"});
    flowtest::expectGameOverPicture(tree());
    EXPECT_EQ(logsStartingWith("scoreyyyyyyyyyy"),
              std::vector<std::string>{"scoreyyyyyyyyyy = 30"});
    EXPECT_EQ(logsStartingWith("EG_highScore1"), std::vector<std::string>{"EG_highScore1 = 40"});
    // All five places are written, changed or not, and flushed. The last score is set after that
    // flush, so it waits for the next one, three seconds later.
    EXPECT_EQ(flowtest::storeEvents(events()),
              (std::vector<std::string>{"int EG_highScore1Save 40", "int EG_highScore2Save 30",
                                        "int EG_highScore3Save 25", "int EG_highScore4Save 0",
                                        "int EG_highScore5Save 0", "flush", "int egScoreSave 30"}));
    EXPECT_EQ(flowtest::reopenStore(dataDir.path())->getInt("EG_highScore2Save"), 30);

    clearTrace();
    runFrames(179 - frame);
    EXPECT_EQ(sceneName(), "EGGameOver");
    EXPECT_TRUE(flowtest::storeEvents(events()).empty());
    // The first of these frames, 180, clears the saved level and the second brings in the board.
    runFrames(2);  // 3.0 s at frame 180; the board comes in on the next
    EXPECT_EQ(flowtest::storeEvents(events(), true),
              (std::vector<std::string>{"int egLevelSave 0", "flush", "scene EGHighScores"}));
    bool musicStopped = false;
    for (const JsonValue& e : events()) {
        if (e["ev"].str == "set") {
            // A write in any other frame would mean that the save was cleared too early or by the
            // next scene.
            EXPECT_EQ(e["frame"].number, 180);
        }
        musicStopped |= e["op"].str == "stop-music";
    }
    EXPECT_TRUE(musicStopped);
    auto disk = flowtest::reopenStore(dataDir.path());
    EXPECT_EQ(disk->getInt("egLevelSave"), 0);
    // The score set after the first flush has now reached the disk with the second.
    EXPECT_EQ(disk->getInt("egScoreSave"), 30);
    EXPECT_EQ(stage().textures().count(), 0u) << "the game-over screen let go of its pictures";

    // The board shows the merged table; its back button leads to the minigame menu.
    EXPECT_EQ(shownScores(), (std::vector<std::string>{"40", "30", "25"}));
    clearTrace();
    tapShown("btn_back_up.png");
    runFrames(1);
    EXPECT_EQ(sceneName(), "EGMainMenu");
    EXPECT_EQ(effects(), std::vector<std::string>{"click_button.mp3"});
}

// A score equal to one on the board is not entered twice: a second 25 would make the table 40, 25,
// 25, 0, 0.
TEST_F(MinigameAfterLevel, GameOverWithAScoreAlreadyOnTheBoardChangesNothing) {
    const int32_t table[5] = {40, 25, 0, 0, 0};
    for (size_t i = 0; i < 5; ++i) store->setInt(minigame::keys::kHighScores[i], table[i]);
    minigame::run().eggPoints = 25;
    run(EGGameOver::createScene());
    auto disk = flowtest::reopenStore(dataDir.path());
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(disk->getInt(minigame::keys::kHighScores[i]), table[i]) << i;
}

}  // namespace
