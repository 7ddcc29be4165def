// The game-over screen and the high-score board it leads to.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cafe/GameOver.h"
#include "flow_helpers.h"
#include "screens/HighScores.h"
#include "support/StageFixture.h"

namespace {

using flowtest::runningSceneName;
using testsupport::JsonValue;
using testsupport::shownNodes;

const double kRowY[5] = {190, 160, 130, 100, 70};
const char* const kScoreKeys[5] = {"highScore1Save", "highScore2Save", "highScore3Save",
                                   "highScore4Save", "highScore5Save"};

class GameOverFlow : public testsupport::StageFixture {
protected:
    // The label of the board at (X, Y), or nullptr.
    static const JsonValue* labelAt(const JsonValue& root, double x, double y) {
        std::vector<const JsonValue*> found;
        testsupport::collectNodes(
            root,
            [&](const JsonValue& n) {
                return n["type"].str == "label" && n["pos"][0].number == x &&
                       n["pos"][1].number == y;
            },
            found);
        return found.size() == 1 ? found[0] : nullptr;
    }
};

TEST_F(GameOverFlow, ClearsTheSavedLevelAndOpensTheBoardAfterThreeSeconds) {
    store->setInt("levelSave", 6);
    run(GameOver::createScene());
    EXPECT_EQ(effects(), std::vector<std::string>{"Game_Over.mp3"});
    JsonValue root = tree();
    std::vector<const JsonValue*> picture = shownNodes(root, "bh_game_over.png");
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_EQ((*picture[0])["z"].number, 72);
    EXPECT_NEAR((*picture[0])["box"][2].number, 0.7 * 480, 1e-3);
    auto [x, y] = testsupport::boxCentre(*picture[0]);
    EXPECT_NEAR(x, 240, 1e-3);
    EXPECT_NEAR(y, 160, 1e-3);

    tap(240, 160);  // taps are ignored
    wait(2.85);
    EXPECT_EQ(runningSceneName(), "GameOver");
    EXPECT_TRUE(flowtest::storeEvents(events()).empty());
    clearTrace();

    wait(0.2);
    EXPECT_EQ(runningSceneName(), "HighScores");
    EXPECT_EQ(flowtest::storeEvents(events(), true),
              (std::vector<std::string>{"int levelSave 0", "flush", "scene HighScores"}));
    EXPECT_EQ(flowtest::reopenStore(dataDir.path())->getInt("levelSave"), 0);
    // The game-over screen let go of every cached picture on its way out.
    EXPECT_EQ(stage().textures().count(), 0u);
}

struct BoardCase {
    const char* name;
    int table[5];
};

void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name; }

class Board : public GameOverFlow, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(Board, ShowsOnlyTheScoresAboveZero) {
    const BoardCase& c = GetParam();
    for (int i = 0; i < 5; ++i) store->setInt(kScoreKeys[i], c.table[i]);
    run(HighScores::createScene());
    JsonValue root = tree();

    for (const char* text : {"High Scores", "Rank", "Score"})
        EXPECT_EQ(testsupport::nodesWithText(root, text).size(), 1u) << text;
    const char* const ranks[5] = {"1st", "2nd", "3rd", "4th", "5th"};
    std::vector<std::string> logs;
    for (const JsonValue& e : events())
        if (e["ev"].str == "log" && e["text"].str.rfind("_highScore", 0) == 0)
            logs.push_back(e["text"].str);
    ASSERT_EQ(logs.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(ranks[i]);
        const JsonValue* rank = labelAt(root, 130, kRowY[i]);
        const JsonValue* value = labelAt(root, 300, kRowY[i]);
        ASSERT_TRUE(rank && value);
        EXPECT_EQ((*rank)["text"].str, ranks[i]);
        EXPECT_TRUE((*rank)["shown"].boolean);
        EXPECT_EQ((*value)["text"].str, std::to_string(c.table[i]));
        EXPECT_EQ((*value)["shown"].boolean, c.table[i] > 0);
        EXPECT_EQ(logs[i],
                  "_highScore" + std::to_string(i + 1) + " = " + std::to_string(c.table[i]));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Board,
                         ::testing::Values(BoardCase{"TwoScores", {500, 120, 0, 0, 0}},
                                           BoardCase{"Empty", {0, 0, 0, 0, 0}},
                                           BoardCase{"Negative", {300, -7, 0, 0, 0}},
                                           BoardCase{"Full", {900, 800, 700, 600, 2147483647}}),
                         [](const ::testing::TestParamInfo<BoardCase>& info) {
                             return info.param.name;
                         });

TEST_F(GameOverFlow, BoardBackButtonClicksThenOpensAbout) {
    run(HighScores::createScene());
    JsonValue root = tree();
    const JsonValue* back = flowtest::itemShowing(root, "btn_back_up.png");
    ASSERT_TRUE(back);
    EXPECT_NEAR((*back)["box"][3].number, 0.11 * 320, 1e-3);
    auto [x, y] = testsupport::boxCentre(*back);
    EXPECT_NEAR(x, 87, 1e-3);
    EXPECT_NEAR(y, 260, 1e-3);
    clearTrace();
    tap(87, 260);
    runFrames(1);
    EXPECT_EQ(runningSceneName(), "About");
    std::vector<std::string> order;
    for (const JsonValue& e : events())
        if (e["ev"].str == "scene" || (e["ev"].str == "audio" && e["op"].str == "effect"))
            order.push_back(e["ev"].str == "scene" ? e["name"].str : e["file"].str);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], "click_button.mp3");
    EXPECT_EQ(order[1], "About");
}

}  // namespace
