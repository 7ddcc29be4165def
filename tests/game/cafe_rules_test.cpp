// The cafe level's rules as steps on the level and the run, without a scene:
// the ingredient table's codes and stations, building the tray, a serve and its
// multiplier, patience running out, a customer's arrival and the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "cafe/CafeLevelState.h"
#include "cafe/CustomerPlace.h"
#include "cafe/Ingredients.h"
#include "cafe/RunState.h"
#include "cafe/Shop.h"
#include "engine/Services.h"

namespace {

using cafe::LevelState;
using cafe::RunState;
using I = Ingredient;
using P = OrderPart;

// Draws what the test queued; once the queue is empty, zeros, counted.
class QueuedRandom final : public eng::Random {
public:
    int next() override {
        ++drawn;
        if (queue.empty()) return 0;
        int v = queue.front();
        queue.pop_front();
        return v;
    }
    void seed(unsigned /*value*/) override {}
    std::deque<int> queue;
    int drawn = 0;
};

class CafeRules : public testing::Test {
protected:
    void SetUp() override { eng::installServices({.random = &random}); }
    void TearDown() override { eng::installServices({}); }

    RunState runAt(int level, bool hard = false) {
        RunState run;
        run.newRun(hard);
        run.currentLevel = level;
        return run;
    }

    // A level whose place INDEX holds a customer of character 1 who has ordered a level-1
    // order of one shot and nothing else, worth a fresh serve.
    LevelState withCustomer(int index, const RunState& run) {
        LevelState level;
        random.queue = {0, 0, 0, 0};  // character 1, from the left, one shot, no milk
        EXPECT_TRUE(level.arrive(index, run));
        level.ordered(index);
        return level;
    }

    QueuedRandom random;
};

TEST_F(CafeRules, CodesAreTheStoredOnesInTableOrder) {
    const std::pair<Ingredient, const char*> rows[] = {{I::Cup, "cup_empty.png"},
                                                       {I::OneShot, "cup_coffee_1.png"},
                                                       {I::TwoShots, "cup_coffee_2.png"},
                                                       {I::GreenTea, "cup_greentea.png"},
                                                       {I::Milk, "cup_milk.png"},
                                                       {I::RedTea, "cup_strawberry.png"},
                                                       {I::Cream, "cup_whip.png"},
                                                       {I::CaramelSyrup, "cup_top_caramel.png"},
                                                       {I::ChocolateSyrup, "cup_top_choco.png"},
                                                       {I::StrawberrySyrup, "cup_top_berry.png"},
                                                       {I::Donut, "donut.png"},
                                                       {I::LemonBar, "lemonbar1.png"},
                                                       {I::Cupcake, "cupcake.png"}};
    ASSERT_EQ(ingredients().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        auto [id, frame] = rows[i];
        EXPECT_EQ(codeOf(id), int(i) + 1) << frame;
        EXPECT_STREQ(ingredient(id).frame, frame);
        EXPECT_EQ(ingredientWithCode(int(i) + 1), &ingredient(id));
    }
    EXPECT_EQ(ingredientWithCode(0), nullptr);
    EXPECT_EQ(ingredientWithCode(14), nullptr);
}

// Every item an order can hold at a level has its station on that level's counter:
// every path of the order's draws is followed (each draw is taken mod 2, 3 or 4, so
// the values 0 to 3 reach every outcome).
TEST_F(CafeRules, EveryPartAnOrderMayAskForHasItsStationShown) {
    for (bool hard : {false, true}) {
        for (int level = 1; level <= 12; ++level) {
            SCOPED_TRACE(testing::Message() << (hard ? "hard" : "normal") << " level " << level);
            std::vector<std::string> shown;
            for (const IngredientRow* row : levelStations())
                if (opensBy(*row, level, hard)) shown.push_back(row->station);
            std::vector<const IngredientRow*> shelved;
            for (const Shelf& shelf : shelvesFor(level, hard)) shelved.push_back(shelf.cake);

            std::vector<int> path;
            int orders = 0;
            while (true) {
                random.queue.assign(path.begin(), path.end());
                random.drawn = 0;
                OrderRecord order = drawWantedOrder(level, hard);
                ++orders;
                path.resize(random.drawn, 0);
                for (P part : {P::Cup, P::Drink, P::Milk, P::Cream, P::Syrup, P::Cake}) {
                    const IngredientRow* row = ingredientWithCode(order[part]);
                    if (!row) continue;
                    EXPECT_EQ(row->part, part);
                    if (row->station)
                        EXPECT_NE(std::find(shown.begin(), shown.end(), row->station), shown.end())
                            << row->name;
                    else
                        EXPECT_NE(std::find(shelved.begin(), shelved.end(), row), shelved.end())
                            << row->name;
                }
                while (!path.empty() && path.back() == 3) path.pop_back();
                if (path.empty()) break;
                ++path.back();
            }
            EXPECT_GT(orders, 1);
        }
    }
}

TEST_F(CafeRules, TheTrayTakesAnItemOnlyOnWhatItNeeds) {
    struct Row {
        const char* what;
        std::vector<Ingredient> taps;
        std::vector<bool> taken;
        OrderRecord tray;
    };
    const Row rows[] = {
        {"nothing without a cup", {I::OneShot, I::Cupcake}, {false, false}, {}},
        {"a coffee with milk", {I::Cup, I::TwoShots, I::Milk}, {true, true, true}, {{1, 3, 5}}},
        {"no milk on a tea", {I::Cup, I::GreenTea, I::Milk}, {true, true, false}, {{1, 4}}},
        {"no milk before the coffee", {I::Cup, I::Milk}, {true, false}, {{1}}},
        {"cream needs a drink",
         {I::Cup, I::Cream, I::RedTea, I::Cream},
         {true, false, true, true},
         {{1, 6, 0, 7}}},
        {"syrup needs cream",
         {I::Cup, I::OneShot, I::ChocolateSyrup, I::Cream, I::CaramelSyrup},
         {true, true, false, true, true},
         {{1, 2, 0, 7, 8}}},
        {"one item a part",
         {I::Cup, I::OneShot, I::GreenTea, I::Cup, I::Donut, I::Cupcake},
         {true, true, false, false, true, false},
         {{1, 2, 0, 0, 0, 11}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        LevelState level;
        for (size_t i = 0; i < r.taps.size(); ++i)
            EXPECT_EQ(level.add(r.taps[i]), r.taken[i]) << "tap " << i;
        EXPECT_EQ(level.tray(), r.tray);
    }
    LevelState level;
    for (Ingredient item : {I::Cup, I::TwoShots}) level.add(item);
    EXPECT_TRUE(level.trayHasCoffee());
    level.clearTray();
    for (Ingredient item : {I::Cup, I::RedTea}) level.add(item);
    EXPECT_FALSE(level.trayHasCoffee());
}

// A match pays the patience points times the multiplier, the sixth in a row paying
// as the fifth; a wrong tray pays nothing and starts the multiplier again.
TEST_F(CafeRules, AServePaysThePlacesPointsTimesTheMultiplier) {
    struct Row {
        int multiplier;
        bool match;
        int points, multiplierAfter;
    };
    for (Row r : {Row{1, true, 10, 2}, Row{4, true, 40, 5}, Row{5, true, 50, 6},
                  Row{6, true, 50, 6}, Row{4, false, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "multiplier " << r.multiplier << " match " << r.match);
        RunState run = runAt(1);
        run.score = 100;
        run.multiplier = r.multiplier;
        LevelState level = withCustomer(1, run);
        level.add(I::Cup);
        level.add(r.match ? I::OneShot : I::TwoShots);
        cafe::Serve serve = level.serve(1, run);
        EXPECT_EQ(serve.paid, r.match);
        EXPECT_EQ(serve.points, r.points);
        EXPECT_EQ(run.score, 100 + r.points);
        EXPECT_EQ(run.multiplier, r.multiplierAfter);
        EXPECT_EQ(level.tray() == OrderRecord{}, r.match) << "a refused tray stays as it was";
        EXPECT_EQ(LevelState::shownMultiplier(run.multiplier), std::min(r.multiplierAfter, 5));
    }
    RunState run = runAt(1);
    run.multiplier = 4;
    LevelState level = withCustomer(0, run);
    level.add(I::Cup);
    level.throwAway(run);
    EXPECT_EQ(level.tray(), OrderRecord{});
    EXPECT_EQ(run.multiplier, 1);
}

// Checks at steps 1 to 9: the face turns and the worth falls at 3, 5 and 7; after
// the ninth check the customer leaves, worth nothing.
TEST_F(CafeRules, PatienceRunsDownStepByStepUntilTheCustomerLeaves) {
    RunState run = runAt(1);
    LevelState level = withCustomer(2, run);
    EXPECT_EQ(level.place(2).patiencePoints, cafe::kFreshPoints);
    struct Row {
        int step, points;
        const char* mood;
    };
    const Row rows[] = {{1, 10, nullptr}, {2, 10, nullptr}, {3, 7, "tired"}, {4, 7, nullptr},
                        {5, 5, "wait"},   {6, 5, nullptr},  {7, 3, "mad"},   {8, 3, nullptr}};
    for (const Row& r : rows) {
        ASSERT_EQ(level.place(2).patienceStep, r.step);
        cafe::PatienceCheck check = level.checkPatience(2);
        EXPECT_FALSE(check.leaves) << r.step;
        EXPECT_EQ(check.mood ? std::string(check.mood) : "", r.mood ? r.mood : "") << r.step;
        EXPECT_EQ(level.place(2).patiencePoints, r.points) << r.step;
        level.stepPatience(2);
    }
    EXPECT_TRUE(level.checkPatience(2).leaves);
    EXPECT_EQ(level.place(2).patiencePoints, 0);
    level.leaves(2);
    EXPECT_FALSE(level.place(2).ready);
    EXPECT_TRUE(level.place(2).busy) << "busy until they have walked out";
    level.walkedOff(2);
    EXPECT_FALSE(level.place(2).busy);
    EXPECT_EQ(level.place(2).wanted, OrderRecord{});
    EXPECT_EQ(level.place(2).character, 1) << "the character stays";
    EXPECT_EQ(level.customersPresent(), 0);
}

TEST_F(CafeRules, ABusyPlaceTakesNoCustomerAndDrawsNothing) {
    RunState run = runAt(1);
    LevelState level = withCustomer(0, run);
    int drawn = random.drawn;
    EXPECT_FALSE(level.arrive(0, run));
    EXPECT_EQ(random.drawn, drawn);
    EXPECT_EQ(level.customersPresent(), 1);
    // Character, side (odd: from the right), drink, milk: a third place may not show
    // the character both others show, so it is drawn again.
    random.queue = {0, 0, 0, 0};
    ASSERT_TRUE(level.arrive(1, run));
    random.queue = {0, 0, 5, 1, 1, 0};
    std::optional<cafe::Arrival> third = level.arrive(2, run);
    ASSERT_TRUE(third);
    EXPECT_TRUE(third->fromRight);
    EXPECT_EQ(level.place(2).character, 6);
    EXPECT_EQ(level.place(2).wanted, (OrderRecord{{1, 3, 0}}));
    EXPECT_EQ(level.customersPresent(), 3);
}

// 180 s run out on exactly the 1800th tick of 0.1 s.
TEST_F(CafeRules, TheClockRunsOutOnTheLastTick) {
    RunState run = runAt(1);
    LevelState level;
    level.start(run);
    EXPECT_EQ(run.gameTimer, cafe::kLevelSeconds);
    EXPECT_EQ(run.multiplier, 1);
    int ticks = 1;
    while (!LevelState::tick(run)) ++ticks;
    EXPECT_EQ(ticks, 1800);
    EXPECT_FALSE(LevelState::goalReached(run));
    run.score = run.goalScore;
    EXPECT_TRUE(LevelState::goalReached(run));
}

}  // namespace
