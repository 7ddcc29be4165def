// The top five both games keep: the merge of a run's score into the table, and
// the board each game shows it on (the cafe's and the minigame's, one table of
// cases for both).
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "cafe/RunState.h"
#include "minigame/EGHighScores.h"
#include "minigame/EGRunState.h"
#include "screens/HighScores.h"
#include "support/StageFixture.h"
#include "ui/HighScoreBoard.h"

namespace {

using testsupport::JsonValue;

struct MergeCase {
    const char* name;
    std::array<int32_t, 5> table;
    int32_t score;
    std::array<int32_t, 5> want;
    int row;  // the board's row the score stands in after the merge, 0 for none
};

class Merge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(Merge, KeepsTheFiveBestDistinctScores) {
    const MergeCase& c = GetParam();
    HighScoreTable table{};
    for (size_t i = 0; i < 5; ++i) table[i] = c.table[i];
    mergeHighScore(table, c.score);
    std::array<int32_t, 5> got{};
    for (size_t i = 0; i < 5; ++i) got[i] = table[i];
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(rowOfScore(table, c.score), c.row);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Merge,
    ::testing::Values(
        MergeCase{"FirstScore", {0, 0, 0, 0, 0}, 25, {25, 0, 0, 0, 0}, 1},
        MergeCase{"GoesInTheMiddle", {40, 25, 0, 0, 0}, 30, {40, 30, 25, 0, 0}, 2},
        MergeCase{"EqualScoreLeavesTableAlone", {40, 25, 0, 0, 0}, 25, {40, 25, 0, 0, 0}, 2},
        MergeCase{"EqualToTheBest", {50, 40, 30, 20, 10}, 50, {50, 40, 30, 20, 10}, 1},
        MergeCase{"SixthDistinctDropsOut", {50, 40, 30, 20, 10}, 35, {50, 40, 35, 30, 20}, 3},
        MergeCase{"BelowAFullTable", {50, 40, 30, 20, 10}, 5, {50, 40, 30, 20, 10}, 0},
        MergeCase{"ZeroScore", {40, 0, 0, 0, 0}, 0, {40, 0, 0, 0, 0}, 0},
        // A store edited by hand: repeats close up and the tail keeps what the sort left.
        MergeCase{"RepeatsInTheStore", {30, 30, 20, 20, 10}, 5, {30, 20, 10, 5, 10}, 4}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

// One game's board: how it is built, what it is headed and stored under, where back leads.
struct Board {
    const char* name;
    std::function<eng::Scene*()> build;
    const char* title;
    std::array<const char*, 5> keys;
    const char* backTo;
    int32_t* lostRunsRow;  // the game's note of the row its lost run took
};
const Board kBoards[] = {
    {"Cafe", [] { return HighScores::createScene(); }, "High Scores", cafe::keys::kHighScores,
     "About", &cafe::run().boardRow},
    {"Minigame", [] { return EGHighScores::createScene(); }, "Sprinklefall! High Scores",
     minigame::keys::kHighScores, "EGMainMenu", &minigame::run().boardRow},
};

struct Scores {
    const char* name;
    int table[5];
};
// Negative checks that a score below zero is hidden like a zero. Full puts the largest 32-bit
// number in the last place, so it also shows that the board keeps the stored order and does not
// sort again.
const Scores kScores[] = {
    {"TwoScores", {500, 120, 0, 0, 0}},
    {"Empty", {0, 0, 0, 0, 0}},
    {"Negative", {300, -7, 0, 0, 0}},
    {"Full", {900, 800, 700, 600, 2147483647}},
};

// GoogleTest finds these by argument type, so they stay in the namespace of the two structs.
// Failures then name the row where they would otherwise dump its bytes.
void PrintTo(const Board& b, std::ostream* os) { *os << b.name; }
void PrintTo(const Scores& s, std::ostream* os) { *os << s.name; }

// The heights of the five rows from first to fifth, 30 apart.
const double kRowY[5] = {190, 160, 130, 100, 70};

// The label of the board at (X, Y), or nullptr.
const JsonValue* labelAt(const JsonValue& root, double x, double y) {
    std::vector<const JsonValue*> found;
    testsupport::collectNodes(
        root,
        [&](const JsonValue& n) {
            return n["type"].str == "label" && n["pos"][0].number == x && n["pos"][1].number == y;
        },
        found);
    // Two labels on the same point also give nullptr, so a row drawn twice fails the test like a
    // missing one.
    return found.size() == 1 ? found[0] : nullptr;
}

class BoardShows : public testsupport::StageFixture,
                   public ::testing::WithParamInterface<std::tuple<Board, Scores>> {};

TEST_P(BoardShows, OnlyTheScoresAboveZeroAndLogsAllFive) {
    const auto& [board, c] = GetParam();
    // The store is filled before the board is built, so the scores are there whenever the board
    // reads them.
    for (int i = 0; i < 5; ++i) store->setInt(board.keys[i], c.table[i]);
    run(board.build());
    JsonValue root = tree();

    for (const char* text : {board.title, "Rank", "Score"})
        EXPECT_EQ(testsupport::shownNodes(root, text).size(), 1u) << text;
    const char* const ranks[5] = {"1st", "2nd", "3rd", "4th", "5th"};
    std::vector<std::string> logs = testsupport::logLines(events(), "_highScore");
    // Fatal, because the loop below indexes logs by row.
    ASSERT_EQ(logs.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(ranks[i]);
        const JsonValue* rank = labelAt(root, 130, kRowY[i]);
        // Looked up by position, since a score of zero or less still has its label in the tree,
        // only hidden.
        const JsonValue* value = labelAt(root, 300, kRowY[i]);
        ASSERT_TRUE(rank && value);
        EXPECT_EQ((*rank)["text"].str, ranks[i]);
        EXPECT_TRUE((*rank)["shown"].boolean);
        EXPECT_EQ((*value)["text"].str, std::to_string(c.table[i]));
        // The rank stays in view while the number beside it is hidden. For -7 in second place the
        // label holds "-7" unseen, and the log still says "_highScore2 = -7".
        EXPECT_EQ((*value)["shown"].boolean, c.table[i] > 0);
        EXPECT_EQ(logs[i],
                  "_highScore" + std::to_string(i + 1) + " = " + std::to_string(c.table[i]));
    }
    EXPECT_TRUE(music().empty());
}

INSTANTIATE_TEST_SUITE_P(Tables, BoardShows,
                         ::testing::Combine(::testing::ValuesIn(kBoards),
                                            ::testing::ValuesIn(kScores)),
                         [](const auto& info) {
                             // Joins the two names, as in CafeTwoScores. GoogleTest takes only
                             // letters, digits and underscores here and needs each name to be
                             // unique.
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

class BoardBack : public testsupport::StageFixture, public ::testing::WithParamInterface<Board> {};

TEST_P(BoardBack, ClicksThenLeavesForItsGamesScreen) {
    run(GetParam().build());
    JsonValue root = tree();
    std::vector<const JsonValue*> back = testsupport::shownNodes(root, "btn_back_up.png");
    ASSERT_EQ(back.size(), 1u);
    // The fourth value of the box is its height: 0.11 * 320 = 35.2.
    EXPECT_NEAR((*back[0])["box"][3].number, 0.11 * 320, 1e-3);
    auto [x, y] = testsupport::boxCentre(*back[0]);
    EXPECT_NEAR(x, 87, 1e-3);
    EXPECT_NEAR(y, 260, 1e-3);
    // Drops the events of the board's own start, which would otherwise be in the list compared
    // below.
    clearTrace();
    tap(87, 260);
    // Runs a frame after the tap so that the change of scene has happened before the name is read.
    runFrames(1);
    EXPECT_EQ(sceneName(), GetParam().backTo);
    // Sounds and scene changes go into one list, so the comparison also proves that the click is
    // heard before the scene is left.
    std::vector<std::string> order;
    for (const JsonValue& e : events())
        if (e["ev"].str == "scene" || (e["ev"].str == "audio" && e["op"].str == "effect"))
            order.push_back(e["ev"].str == "scene" ? e["name"].str : e["file"].str);
    EXPECT_EQ(order, (std::vector<std::string>{"click_button.mp3", GetParam().backTo}));
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardBack, ::testing::ValuesIn(kBoards),
                         [](const auto& info) { return std::string(info.param.name); });

// The row a lost run's score took is marked, until the board is left; a row with no
// score to show is not.
class BoardMarks : public testsupport::StageFixture, public ::testing::WithParamInterface<Board> {
protected:
    // The rows (1 to 5) with the new score's word beside them.
    std::vector<int> marked() {
        JsonValue root = tree();
        std::vector<int> rows;
        for (const JsonValue* word : testsupport::shownNodes(root, "NEW!"))
            for (int i = 0; i < 5; ++i)
                if ((*word)["pos"][1].number == kRowY[i]) rows.push_back(i + 1);
        return rows;
    }
};

TEST_P(BoardMarks, TheRowTheLostRunTookUntilTheBoardIsLeft) {
    const Board& board = GetParam();
    const int table[5] = {500, 120, 0, 0, 0};
    for (int i = 0; i < 5; ++i) store->setInt(board.keys[i], table[i]);
    *board.lostRunsRow = 3;  // a row that shows no score
    run(board.build());
    EXPECT_TRUE(marked().empty());

    *board.lostRunsRow = 2;
    run(board.build());
    EXPECT_EQ(marked(), std::vector<int>{2});
    run(board.build());  // built again in a new shape of the page: still marked
    EXPECT_EQ(marked(), std::vector<int>{2});
    tap(87, 260);  // back
    runFrames(1);
    EXPECT_EQ(*board.lostRunsRow, 0);
    run(board.build());
    EXPECT_TRUE(marked().empty()) << "opened again later, the board marks nothing";
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardMarks, ::testing::ValuesIn(kBoards),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
