// What a cafe level answers to the player: a right serve's points rise from the
// customer and the score counts up to them; a refused tap knocks and shakes its
// station, a refused tray says no, shakes back and the customer frowns, a lost
// bonus falls out of the badge, and a customer who gives up is heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "cafe/PatienceRing.h"
#include "engine/Menu.h"
#include "gameplay_fixture.h"
#include "ui/Shake.h"

namespace gameplaytest {
namespace {

using GameplayAnswersTest = GameplayFixture;
namespace st = station;

// Where the one station showing PICTURE stands: its button's world x and its picture's
// x inside the button; NaN for both unless exactly one station shows it.
struct Station {
    double item = NAN, look = NAN;
};
Station stationOf(const JsonValue& root, const std::string& picture) {
    std::vector<const JsonValue*> items;
    testsupport::collectNodes(
        root,
        [&](const JsonValue& n) {
            return n["type"].str == "menu-item" && n["children"][0]["image"].str == picture;
        },
        items);
    if (items.size() != 1) return {};
    return {(*items[0])["box"][0].number, (*items[0])["children"][0]["pos"][0].number};
}

// Labels that show TEXT below the top strip: what falls out of the badge.
int fallingBonus(const JsonValue& root, const std::string& text) {
    int n = 0;
    for (const JsonValue* l : testsupport::nodesWithText(root, text))
        n += (*l)["shown"].boolean && (*l)["pos"][1].number < 0.95 * 320 - 10;
    return n;
}

TEST_F(GameplayAnswersTest, ARefusedTapKnocksAndShakesThatStationInPlace) {
    startLevel({});
    Station before = stationOf(tree(), st::kMilk);
    clearTrace();
    tapShown(st::kMilk);  // no cup yet
    EXPECT_EQ(effects(), std::vector<std::string>{"Refused_tap.mp3"});
    runFrames(3);
    JsonValue shaking = tree();
    Station now = stationOf(shaking, st::kMilk);
    // The picture swings; the button, which takes the taps, stays where it was.
    EXPECT_EQ(before.look, 0);
    EXPECT_NE(now.look, 0);
    EXPECT_EQ(now.item, before.item);
    EXPECT_EQ(stationOf(shaking, st::kCup).look, 0) << "only that station";
    wait(kShakeSeconds);
    EXPECT_EQ(stationOf(tree(), st::kMilk).look, 0);
}

// A refusal and the trash both lose the bonus; only a bonus above 1x has anything to lose.
TEST_F(GameplayAnswersTest, ALostBonusFallsOutOfTheBadge) {
    struct Case {
        const char* what;
        int servedInARow;
        bool serve;         // a wrong serve, else the trash
        const char* falls;  // null: nothing
    };
    const Case cases[] = {{"a wrong serve at 3x", 2, true, "3x"},
                          {"the trash at 2x", 1, false, "2x"},
                          {"a sixth serve in a row shows as 5x", 5, true, "5x"},
                          {"a wrong serve at 1x", 0, true, nullptr},
                          {"the trash at 1x", 0, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startLevel({});
        int place = 1;
        for (int k = 0; k <= c.servedInARow; ++k) {
            place = k % 3 + 1;
            arrive(place, {k, 1, 0, 0});  // one shot, no milk
            tapShown(st::kCup);
            if (k == c.servedInARow) break;
            tapShown(st::kOneShot);
            scripted.push({0});
            dropOn(place);
        }
        tapShown(st::kTwoShot);
        if (c.serve)
            dropOn(place);
        else
            tapShown(st::kTrash);
        EXPECT_EQ(stripShows(strip::kMultiplier), "1x");
        JsonValue now = tree();
        for (const char* text : {"2x", "3x", "5x"})
            EXPECT_EQ(fallingBonus(now, text), c.falls && std::string(c.falls) == text) << text;
        wait(1.0);
        EXPECT_EQ(fallingBonus(tree(), c.falls ? c.falls : "2x"), 0) << "it is gone";
    }
}

TEST_F(GameplayAnswersTest, ARefusedTraySaysNoShakesBackAndTheCustomerFrowns) {
    startLevel({});
    arrive(1, {4, 1, 0, 0});  // lin: one shot, no milk
    tapShown(st::kCup);
    tapShown(st::kTwoShot);
    clearTrace();
    dropOn(1);
    EXPECT_EQ(effects(), (std::vector<std::string>{"swoosh.mp3", "Wrong_serve.mp3"}));
    const GameplayScene::Place& p = scene->place(1);
    EXPECT_EQ(p.customerSprite->imageName(), "rt_lin_mad.png");
    eng::Sprite* cup = scene->tray().pictures[OrderPart::Cup];
    runFrames(3);
    EXPECT_NE(cup->position(), eng::Vec2(281, 115)) << "the tray shakes";
    wait(kShakeSeconds);
    EXPECT_EQ(cup->position(), eng::Vec2(281, 115));
    EXPECT_EQ(p.customerSprite->imageName(), "rt_lin_mad.png");
    wait(0.9 - kShakeSeconds - 3 / 60.0);
    EXPECT_EQ(p.customerSprite->imageName(), "rt_lin_tired.png") << "back to the patience face";
    EXPECT_TRUE(scene->placeState(1).ready);
}

// A tray taken up while it still shakes starts from its place; a customer served right
// after a refusal stays happy when the frown would have ended.
TEST_F(GameplayAnswersTest, AFrownAndAShakeGiveWayToTheNextMove) {
    startLevel({});
    arrive(1, {4, 1, 0, 0});
    tapShown(st::kCup);
    tapShown(st::kTwoShot);
    dropOn(1);
    runFrames(2);
    tapShown(st::kTrash);
    tapShown(st::kCup);
    tapShown(st::kOneShot);
    down(281, 115);
    EXPECT_EQ(scene->tray().pictures[OrderPart::Cup]->position(), eng::Vec2(281, 115));
    eng::Vec2 at = scene->place(1).customerSprite->position();
    scripted.push({0});
    up(at.x, at.y);
    EXPECT_EQ(scene->place(1).customerSprite->imageName(), "rt_lin_happy.png");
    wait(1.0);
    EXPECT_EQ(scene->place(1).customerSprite->imageName(), "rt_lin_happy.png");
}

TEST_F(GameplayAnswersTest, ACustomerWhoGivesUpIsHeardLeaving) {
    startLevel({.patience = 1});
    arrive(1, {4, 1, 0, 0});
    clearTrace();
    scripted.push({0});
    runFrames(13 * 60 - 1);
    EXPECT_TRUE(effects().empty());
    runFrames(1);
    EXPECT_FALSE(scene->placeState(1).ready);
    EXPECT_EQ(effects(), std::vector<std::string>{"Walk_off.mp3"});
}

// The labels showing TEXT that are shown, with their centres.
std::vector<std::pair<double, double>> shownTexts(const JsonValue& root, const std::string& text) {
    std::vector<std::pair<double, double>> out;
    for (const JsonValue* n : testsupport::shownNodes(root, text))
        out.push_back(testsupport::boxCentre(*n));
    return out;
}

TEST_F(GameplayAnswersTest, ARightServesPointsRiseAndTheScoreCountsUpToThem) {
    prepareLevel({});
    cafe::run().score = 100;  // a run that has scored before this level
    scene = GameplayScene::createScene();
    run(scene);
    arrive(2, {0, 1, 0, 0});
    arrive(3, {1, 1, 0, 0});
    for (int place : {2, 3}) {
        tapShown(st::kCup);
        tapShown(st::kOneShot);
        scripted.push({0});
        dropOn(place);
        if (place == 2) {
            EXPECT_EQ(stripShows(strip::kScore), "100") << "the count starts where it was";
            wait(0.2);
            int midway = std::stoi(stripShows(strip::kScore));
            EXPECT_GT(midway, 100);
            EXPECT_LT(midway, 110);
        }
    }
    // The second serve counts on from the number shown, up to the run's score.
    std::vector<int> shown;
    for (int f = 0; f < 30; ++f) {
        shown.push_back(std::stoi(stripShows(strip::kScore)));
        runFrames(1);
    }
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.back(), 130);
    EXPECT_EQ(cafe::run().score, 130);

    // Each serve's points rose from beside its customer, and are gone after a second.
    JsonValue root = tree();
    std::vector<std::pair<double, double>> twenty = shownTexts(root, "+20");
    ASSERT_EQ(twenty.size(), 1u);
    EXPECT_NEAR(twenty[0].first, 440 - 45, 0.5);
    EXPECT_GT(twenty[0].second, 214);
    EXPECT_LT(twenty[0].second, 0.95 * 320 - 16) << "under the top strip";
    wait(1.0);
    EXPECT_TRUE(shownTexts(tree(), "+10").empty());
    EXPECT_TRUE(shownTexts(tree(), "+20").empty());
}

// The serve that wins the level shows the whole score as the level ends.
TEST_F(GameplayAnswersTest, TheWinningScoreShowsInFullAsTheLevelEnds) {
    startLevel({.goal = 10});
    arrive(1, {0, 1, 0, 0});
    tapShown(st::kCup);
    tapShown(st::kOneShot);
    scripted.push({0});
    dropOn(1);
    std::string last;
    for (int f = 0; f < 10 && sceneName() == "GameplayScene"; ++f) {
        last = stripShows(strip::kScore);
        runFrames(1);
    }
    EXPECT_EQ(sceneName(), "ResultsScreen");
    EXPECT_EQ(last, "10");
}

// The ring beside the order runs down one segment a patience step, in the colour of
// what a serve is worth: green while fresh, then yellow, orange and red as the face
// changes; it goes with the bubble.
TEST_F(GameplayAnswersTest, ThePatienceRingRunsDownWithThePatienceSteps) {
    startLevel({});  // P = 7
    const GameplayScene::Place& p = scene->place(1);
    EXPECT_FALSE(p.patienceRing->isVisible());
    arrive(1, {4, 1, 0, 0});
    auto lit = [&] { return static_cast<eng::Sprite*>(p.patienceRing->children()[0]); };
    const eng::Color3 green{94, 182, 90}, yellow{243, 182, 63}, orange{244, 140, 52},
        red{224, 74, 58};
    struct Mark {
        double after;  // seconds after the order
        int segments;
        eng::Color3 colour;
    };
    const Mark marks[] = {{0, 9, green},     {10.5, 8, green}, {21, 7, green}, {28, 7, yellow},
                          {31.5, 6, yellow}, {49, 5, orange},  {70, 3, red},   {84, 1, red}};
    long ordered = frame;
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.after);
        runFrames(ordered + std::lround(m.after * 60) - frame);
        EXPECT_TRUE(p.patienceRing->isVisible());
        EXPECT_EQ(lit()->imageName(), "patience_" + std::to_string(m.segments) + ".png");
        eng::Color3 c = lit()->color();
        EXPECT_EQ(std::tie(c.r, c.g, c.b), std::tie(m.colour.r, m.colour.g, m.colour.b));
    }
    // It sits in the bubble, right of the cup, under the top strip.
    eng::Rect ring = p.patienceRing->boundingBox();
    eng::Rect bubble = p.orderBubble->boundingBox();
    EXPECT_GE(ring.minX(), p.pictures[OrderPart::Cup]->boundingBox().maxX());
    EXPECT_LE(ring.maxX(), bubble.maxX());
    EXPECT_GE(ring.minY(), bubble.minY());
    scripted.push({0});
    runFrames(ordered + 91 * 60 - frame);
    EXPECT_FALSE(p.patienceRing->isVisible()) << "gone with the customer";
}

}  // namespace
}  // namespace gameplaytest
