#include <gtest/gtest.h>

#include "cafe/CustomerPlace.h"
#include "gameplay_fixture.h"

namespace gameplaytest {
namespace {

using GameplayCustomersTest = GameplayFixture;

// One spawn attempt of a loop: the draws it takes and the customer it brings.
struct SpawnCase {
    const char* what;
    Level level;
    std::vector<int> draws;
    int place;  // 1 to 3
    int character;
    bool fromRight;
    OrderRecord order;
    const char* drinkFrame;
};

TEST_F(GameplayCustomersTest, SpawnDrawsOnlyWhatTheLevelCanOrder) {
    const SpawnCase cases[] = {
        // place, character, side, drink of 2, milk
        {"level 1", {}, {0, 4, 1, 1, 1}, 1, 5, true, {1, 3, 5, 0, 0, 0}, "cup_coffee_2.png"},
        // place, character, side, drink of 2, cake (0: the cupcake), milk; cream comes free
        {"level 3",
         {.number = 3},
         {4, 0, 0, 0, 0, 0},
         2,
         1,
         false,
         {1, 2, 0, 7, 0, 13},
         "cup_coffee_1.png"},
        // place, character, side, drink of 4 (red tea: no milk draw), cake (1: none),
        // syrup or not, which of 3 (caramel)
        {"hard level 1",
         {.hard = true},
         {2, 9, 3, 2, 1, 1, 2},
         3,
         10,
         true,
         {1, 6, 0, 7, 8, 0},
         "cup_strawberry.png"},
        // drink of 4 (green tea), cake (2: yes) of 2 (lemon bar), syrup, which of 3 (strawberry)
        {"level 10",
         {.number = 10},
         {3, 7, 5, 3, 2, 1, 1, 1},
         1,
         8,
         true,
         {1, 4, 0, 7, 10, 12},
         "cup_greentea.png"},
        // cake of 3 (donut), milk, syrup: chocolate without a draw at levels 4 to 7
        {"hard level 5",
         {.number = 5, .hard = true},
         {1, 2, 0, 1, 0, 2, 1, 1},
         2,
         3,
         false,
         {1, 3, 5, 7, 9, 11},
         "cup_coffee_2.png"},
    };
    for (const SpawnCase& c : cases) {
        SCOPED_TRACE(c.what);
        startLevel(c.level);
        scripted.push(std::initializer_list<int>{});
        for (int v : c.draws) scripted.push({v});
        int before = scripted.drawn;
        if (!c.level.hard && c.level.number <= 2)
            scene->sceneLoop1();
        else if (!c.level.hard && c.level.number == 3)
            scene->sceneLoop2();
        else
            scene->sceneLoop();
        EXPECT_EQ(scripted.drawn - before, int(c.draws.size()));
        EXPECT_EQ(scripted.left(), 0u);
        const GameplayScene::Place& p = scene->place(c.place);
        EXPECT_TRUE(scene->placeState(c.place).busy);
        EXPECT_EQ(wanted(c.place), c.order);
        EXPECT_EQ(scene->placeState(c.place).character, c.character);
        EXPECT_EQ(p.customerSprite->position().x, c.fromRight ? 530 : -50);
        EXPECT_EQ(p.customerSprite->flipX(), !c.fromRight);
        EXPECT_EQ(p.pictures[OrderPart::Drink]->imageName(), c.drinkFrame);
        EXPECT_EQ(scene->customersPresent(), 1);
    }
}

TEST_F(GameplayCustomersTest, BusyPlaceDropsTheAttemptAndShopLimitsHold) {
    startLevel({});
    scripted.push({0, 0, 0, 0, 0});
    scene->sceneLoop1();
    int drawn = scripted.drawn;
    scene->sceneLoop1();  // one customer is in: no attempt at all
    EXPECT_EQ(scripted.drawn, drawn);

    startLevel({.number = 4});
    scripted.push({0, 0, 0, 0, 0, 0, 0});  // place 1, then cake none, milk, syrup none
    scene->sceneLoop();
    scripted.push({3});  // place 1 again: busy, no second try
    scene->sceneLoop();
    EXPECT_EQ(scripted.left(), 0u);
    EXPECT_EQ(scene->customersPresent(), 1);
}

TEST_F(GameplayCustomersTest, ThreePlacesNeverShowOneCharacter) {
    startLevel({.number = 4});
    // character, side, drink, cake or not, milk, syrup or not
    scripted.push({3, 0, 0, 1, 0, 0});
    scene->addCustomer2();
    scripted.push({3, 0, 0, 1, 0, 0});  // two places may show one character
    scene->addCustomer3();
    EXPECT_EQ(scene->placeState(2).character, 4);
    EXPECT_EQ(scene->placeState(3).character, 4);
    scripted.push({3, 13, 6, 0, 0, 1, 0, 0});  // a third 4, twice, is drawn again: 7
    scene->addCustomer1();
    EXPECT_EQ(scene->placeState(1).character, 7);
    EXPECT_EQ(scripted.left(), 0u);
}

TEST_F(GameplayCustomersTest, WalkInThenOrderShowsTheBubble) {
    startLevel({.number = 10});
    // right side, two shots, cake lemon bar, milk, syrup strawberry
    scripted.push({0, 1, 1, 0, 1, 1, 1, 1});
    scene->addCustomer2();
    const GameplayScene::Place& p = scene->place(2);
    const cafe::PlaceState& state = scene->placeState(2);
    wait(5.0 - 1.0 / 60);
    EXPECT_FALSE(state.ready);
    EXPECT_FALSE(p.orderBubble->isVisible());
    clearTrace();
    runFrames(1);
    EXPECT_TRUE(state.ready);
    EXPECT_EQ(p.customerSprite->position(), eng::Vec2(285, 210));
    EXPECT_FALSE(p.customerSprite->flipX());
    EXPECT_EQ(effects(), std::vector<std::string>{"order.mp3"});
    EXPECT_EQ(state.patiencePoints, 10);
    for (const eng::Sprite* s : p.bubbleSprites()) EXPECT_TRUE(s->isVisible()) << s->imageName();
    EXPECT_EQ(p.pictures[OrderPart::Cake]->imageName(), "lemonbar1.png");
    EXPECT_EQ(p.pictures[OrderPart::Syrup]->imageName(), "cup_top_berry.png");
    EXPECT_EQ(p.pictures[OrderPart::Cream]->imageName(), "cup_whip.png");
}

// At P = 7 the customer is worth 10, 7, 5 and 3 points, the face turning at
// 4P, 7P and 10P after the order, and walks off at 13P.
TEST_F(GameplayCustomersTest, PatienceTimelineToTheFrame) {
    startLevel({});
    arrive(1, {4, 1, 0, 0});  // lin, from the right, one shot, no milk
    const GameplayScene::Place& p = scene->place(1);
    const cafe::PlaceState& state = scene->placeState(1);
    struct Stage {
        double at;
        int points;
        const char* frame;
    };
    const Stage stages[] = {
        {28, 7, "rt_lin_tired.png"}, {49, 5, "rt_lin_wait.png"}, {70, 3, "rt_lin_mad.png"}};
    long ordered = frame;
    for (const Stage& s : stages) {
        long target = ordered + std::lround(s.at * 60);
        runFrames(target - 1 - frame);
        EXPECT_GT(state.patiencePoints, s.points) << "a frame before " << s.at << " s";
        runFrames(1);
        EXPECT_EQ(state.patiencePoints, s.points) << "at " << s.at << " s";
        EXPECT_EQ(p.customerSprite->imageName(), s.frame);
    }
    scripted.push({0});  // even: walks off to the left, unmirrored
    runFrames(ordered + 91 * 60 - 1 - frame);
    EXPECT_TRUE(state.ready);
    runFrames(1);
    EXPECT_FALSE(state.ready);
    EXPECT_EQ(state.patiencePoints, 0);
    EXPECT_FALSE(p.orderBubble->isVisible());
    EXPECT_FALSE(p.customerSprite->flipX());
    EXPECT_TRUE(state.busy);  // still walking off
    wait(5);
    EXPECT_EQ(p.customerSprite->position(), eng::Vec2(-50, 210));
    EXPECT_FALSE(p.customerSprite->isVisible());
    EXPECT_FALSE(state.busy);
    EXPECT_EQ(wanted(1), OrderRecord{});
    EXPECT_EQ(scene->customersPresent(), 0);
}

// Each move of a happy hop lasts a fixed share of the walk-in time: m x 0.0625,
// m / 12 for place 1's short hop left, m x 0.125 for place 3's one step right,
// to the last bit for every walk-in time a normal run goes through.
TEST(GameplayHopWalk, MovesTakeTheirShareOfTheWalkInTime) {
    for (float m = 5.0f; m >= 2.0f; m = static_cast<float>(static_cast<double>(m) - 0.2)) {
        SCOPED_TRACE(m);
        const std::pair<const HopWalk*, float> legs[] = {
            {&customerPlace(0).hopRight, m * 0.0625f}, {&customerPlace(0).hopLeft, m / 12},
            {&customerPlace(1).hopRight, m * 0.0625f}, {&customerPlace(1).hopLeft, m * 0.0625f},
            {&customerPlace(2).hopRight, m * 0.125f},  {&customerPlace(2).hopLeft, m * 0.0625f}};
        for (const auto& [hop, seconds] : legs) EXPECT_EQ(hop->legSeconds(m), seconds);
    }
}

}  // namespace
}  // namespace gameplaytest
