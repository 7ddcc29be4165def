// Whole cafe runs through the real program in headless mode, checked in the
// trace and in the settings file the program leaves behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "flow_helpers.h"
#include "support/TraceTools.h"

namespace {

using testsupport::HeadlessRun;
using testsupport::JsonValue;
using testsupport::runHeadless;

// A normal run saved at level 1 with its goal of 30 already scored, so the level
// is won on its first goal check. The splash leads straight to the main menu.
const char* const kLaunch = R"(set int app_installed 1
set int levelSave 1
set int lvlTypeSave 1
set int scoreSave 30
set int goalSave 30
set int increaseSave 40
set float patienceSave 7
set float movementSave 5
set float spawnSave 3
set bool difficultySave false
start
wait 7.5
)";

// "tap X Y" at the centre of the item showing IMAGE once SCRIPT has run.
std::string tapOn(const std::string& script, const char* image) {
    HeadlessRun run = runHeadless(script + "dump\n");
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    const JsonValue* item = flowtest::itemShowing(testsupport::lastTree(run.events), image);
    if (!item) {
        ADD_FAILURE() << "no item shows " << image;
        return "";
    }
    auto [x, y] = testsupport::boxCentre(*item);
    char line[64];
    std::snprintf(line, sizeof line, "tap %.3f %.3f\n", x, y);
    return line;
}

// From launch through the difficulty screen's continue button, the won level 1
// and its results screen, into level 2.
std::string intoLevelTwo() {
    std::string toDifficulty = kLaunch + tapOn(kLaunch, "bh_menu_start.png") + "wait 0.4\n";
    return toDifficulty + tapOn(toDifficulty, "bh_menu_cont.png") + "wait 5.5\n";
}

TEST(HeadlessFlow, WinningLevelOneLeavesLevelTwoSavedOnDisk) {
    testsupport::TempDir data;
    HeadlessRun run = runHeadless(intoLevelTwo(), data.path());
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(testsupport::sceneNames(run.events),
              (std::vector<std::string>{"SplashScreen", "MainMenuScreen", "DifficultySelect",
                                        "GameplayScene", "ResultsScreen", "GameplayScene"}));

    auto disk = flowtest::reopenStore(data.path());
    EXPECT_EQ(disk->getInt("levelSave"), 2);
    EXPECT_EQ(disk->getInt("lvlTypeSave"), 2);
    EXPECT_EQ(disk->getInt("scoreSave"), 30);
    EXPECT_EQ(disk->getInt("goalSave"), 90);
    EXPECT_EQ(disk->getInt("increaseSave"), 60);
    EXPECT_FLOAT_EQ(disk->getFloat("patienceSave"), 6.9f);
    EXPECT_FLOAT_EQ(disk->getFloat("movementSave"), 4.8f);
    EXPECT_FLOAT_EQ(disk->getFloat("spawnSave"), 2.8f);
    EXPECT_FALSE(disk->getBool("difficultySave"));
    EXPECT_EQ(disk->getInt("highScore1Save"), 30);
}

TEST(HeadlessFlow, AWonThenALostLevelEndOnTheBoardWithTheStoreWrittenInOrder) {
    testsupport::TempDir data;
    // Level 2 needs 90 and nobody serves: its clock runs out, then the board follows.
    HeadlessRun run = runHeadless(intoLevelTwo() + "wait 181\ndump\nwait 3.2\ndump\n", data.path());
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    std::vector<std::string> expected = {
        "scene SplashScreen", "scene MainMenuScreen", "scene DifficultySelect",
        "scene GameplayScene",
        // the won level saves level 2 as the results screen opens, then the table,
        // with one flush
        "int levelSave 2", "int lvlTypeSave 2", "int scoreSave 30", "int goalSave 90",
        "int increaseSave 60", "float patienceSave 6.9", "float movementSave 4.8",
        "float spawnSave 2.8", "bool difficultySave false", "int highScore1Save 30",
        "int highScore2Save 0", "int highScore3Save 0", "int highScore4Save 0",
        "int highScore5Save 0", "flush", "scene ResultsScreen", "scene GameplayScene",
        // level 2 brings the cupcake shelf, introduced once
        "bool cupcakeHintSave true",
        // the lost level ends the saved run and stores the final score in the flush
        // that merges the table again
        "int levelSave 0", "int scoreSave 30", "int highScore1Save 30", "int highScore2Save 0",
        "int highScore3Save 0", "int highScore4Save 0", "int highScore5Save 0", "flush",
        "scene GameOver",
        // the game-over screen clears the saved level once more as it leaves
        "int levelSave 0", "flush", "scene HighScores"};
    EXPECT_EQ(flowtest::storeEvents(run.events, true), expected);

    std::vector<const JsonValue*> trees = testsupport::eventsOf(run.events, "tree");
    ASSERT_EQ(trees.size(), 2u);
    const JsonValue& card = (*trees[0])["root"];
    EXPECT_EQ(card["class"].str, "GameOver");
    EXPECT_EQ(testsupport::shownNodes(card, "SCORE 30").size(), 1u);
    EXPECT_EQ(testsupport::shownNodes(card, "LEVEL 2").size(), 1u);
    const JsonValue& board = testsupport::lastTree(run.events);
    std::vector<const JsonValue*> best = testsupport::nodesWithText(board, "30");
    ASSERT_EQ(best.size(), 1u);
    EXPECT_TRUE((*best[0])["shown"].boolean);
    // The run's score is marked where it was written: the best row.
    std::vector<const JsonValue*> mark = testsupport::shownNodes(board, "NEW!");
    ASSERT_EQ(mark.size(), 1u);
    EXPECT_EQ((*mark[0])["pos"][1].number, (*best[0])["pos"][1].number);
    EXPECT_EQ(flowtest::reopenStore(data.path())->getInt("levelSave"), 0);
}

}  // namespace
