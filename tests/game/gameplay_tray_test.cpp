/*
 * Builds orders on the tray by tapping stations, then drags the cup to customers or taps the
 * trash, checking what each step leaves behind. Every test starts its own level through the shared
 * fixture. A tray is compared as six numbers in the order cup, drink, milk, cream, syrup, cake,
 * with 0 for a part not there. Sounds are read from a trace that keeps growing, so a test clears
 * it just before the steps whose sounds it lists. Random draws are queued ahead of the step that
 * uses them, which makes the customers and their hops repeatable.
 */
#include <gtest/gtest.h>

#include <functional>

#include "gameplay_fixture.h"

namespace gameplaytest {
namespace {

using GameplayTrayTest = GameplayFixture;
namespace st = station;

// Runs one tap sequence per case and compares the final tray and the full list of sounds. A
// refused tap leaves the tray as it was but still adds Refused_tap.mp3, so each tap accounts for
// exactly one sound, in order. In the full order, for example, the second syrup is refused: the
// syrup slot stays 8 and the lemon cake after it still goes on as 12.
TEST_F(GameplayTrayTest, BuildingRules) {
    struct Case {
        const char* what;
        std::vector<const char*> taps;  // station pictures
        OrderRecord tray;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {"milk on a tea is refused",
         {st::kCup, st::kGreenTea, st::kMilk},
         {1, 4, 0, 0, 0, 0},
         {"swoosh.mp3", "Soup_FX.mp3", "Refused_tap.mp3"}},
        {"milk before the coffee is refused",
         {st::kCup, st::kMilk},
         {1, 0, 0, 0, 0, 0},
         {"swoosh.mp3", "Refused_tap.mp3"}},
        {"syrup before cream is refused",
         {st::kCup, st::kOneShot, st::kChocoSyrup},
         {1, 2, 0, 0, 0, 0},
         {"swoosh.mp3", "coffee.mp3", "Refused_tap.mp3"}},
        {"cream needs a drink",
         {st::kCup, st::kCream},
         {1, 0, 0, 0, 0, 0},
         {"swoosh.mp3", "Refused_tap.mp3"}},
        {"a second drink is refused",
         {st::kCup, st::kOneShot, st::kRedTea, st::kTwoShot},
         {1, 2, 0, 0, 0, 0},
         {"swoosh.mp3", "coffee.mp3", "Refused_tap.mp3", "Refused_tap.mp3"}},
        {"nothing goes on before the cup",
         {st::kOneShot, st::kCupcake, st::kCup, st::kCup},
         {1, 0, 0, 0, 0, 0},
         {"Refused_tap.mp3", "Refused_tap.mp3", "swoosh.mp3", "Refused_tap.mp3"}},
        {"a cake goes on an empty cup, once",
         {st::kCup, st::kCupcake, st::kDonut},
         {1, 0, 0, 0, 0, 13},
         {"swoosh.mp3", "Pork_FX.mp3", "Refused_tap.mp3"}},
        {"a full order",
         {st::kCup, st::kTwoShot, st::kMilk, st::kCream, st::kCaraSyrup, st::kStrawSyrup,
          st::kLemon},
         {1, 3, 5, 7, 8, 12},
         {"swoosh.mp3", "coffee.mp3", "Soup_FX.mp3", "Whip_cream.mp3", "Squeeze.mp3",
          "Refused_tap.mp3", "Pork_FX.mp3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new level for each case gives it an empty tray; without it the parts of the case
        // before would make the first cup a refused one.
        startLevel({.hard = true});
        // Drops whatever starting the level logged, so that only the taps' sounds are compared.
        clearTrace();
        for (const char* picture : c.taps) tapShown(picture);
        EXPECT_EQ(tray(), c.tray);
        EXPECT_EQ(effects(), c.sounds);
    }
}

// Checks the pictures against a tray of red tea, cream and donut, then asks the level state the
// same questions part by part, before and after the trash.
TEST_F(GameplayTrayTest, TrayPicturesFollowTheTaps) {
    startLevel({.hard = true});
    for (const char* picture : {st::kCup, st::kRedTea, st::kCream, st::kDonut}) tapShown(picture);
    using P = OrderPart;
    const GameplayScene::Tray& t = scene->tray();
    EXPECT_TRUE(t.pictures[P::Cup]->isVisible());
    EXPECT_TRUE(t.pictures[P::Drink]->isVisible());
    EXPECT_EQ(t.pictures[P::Drink]->imageName(), "cup_strawberry.png");
    // The double shot has a picture apart from the drink's, which has to stay hidden under a tea.
    EXPECT_FALSE(t.doubleShot->isVisible());
    EXPECT_FALSE(t.pictures[P::Milk]->isVisible());
    EXPECT_EQ(t.pictures[P::Cake]->imageName(), "donut.png");
    // The cake rests at a spot of its own, while the cream shares the cup's resting point of (281,
    // 115), where the drag tests press down.
    EXPECT_EQ(t.pictures[P::Cake]->position(), eng::Vec2(206, 95));
    EXPECT_EQ(t.pictures[P::Cream]->position(), eng::Vec2(281, 115));
    // What the tray holds is read from its order.
    const std::pair<P, bool> holds[] = {{P::Cup, true},   {P::Drink, true},  {P::Milk, false},
                                        {P::Cream, true}, {P::Syrup, false}, {P::Cake, true}};
    for (auto [part, held] : holds) EXPECT_EQ(scene->levelState().trayHas(part), held) << int(part);
    // The drink slot is filled, yet by a tea, so holding a drink and holding coffee are separate
    // answers.
    EXPECT_FALSE(scene->levelState().trayHasCoffee());
    tapShown(st::kTrash);
    for (auto [part, held] : holds) EXPECT_FALSE(scene->levelState().trayHas(part)) << int(part);
}

// The cup goes on before the pause, so both later taps would show: the shot would fill the drink
// slot and the trash would clear the cup.
TEST_F(GameplayTrayTest, PausedStationsAndTrashIgnoreTaps) {
    startLevel({.hard = true});
    tapShown(st::kCup);
    tap(240, 315);  // pause
    ASSERT_TRUE(stage().isPaused());
    clearTrace();
    tapShown(st::kOneShot);
    tapShown(st::kTrash);
    EXPECT_EQ(tray(), (OrderRecord{1, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(effects().empty());
}

// A cup being dragged as the level pauses (Escape, or the player looking away)
// goes back on the tray; moving it and letting go on the customer under the
// pause board serves nothing.
TEST_F(GameplayTrayTest, ACupHeldAsTheLevelPausesGoesBackAndItsReleaseServesNothing) {
    struct Case {
        const char* how;
        std::function<void()> pause;
    };
    const Case cases[] = {
        {"Escape",
         [this] {
             // The back request is only queued here and takes effect when a frame runs; the
             // interruption in the other case pauses without one.
             stage().queueBack();
             runFrames(1);
         }},
        {"an interruption", [this] { stage().interrupt(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        startLevel({});
        arrive(1, {0, 1, 0, 0});
        tapShown(st::kCup);
        tapShown(st::kOneShot);
        // Read before the pause, so that the release later lands exactly where a live drag would
        // have served this customer.
        eng::Vec2 customer = scene->place(1).customerSprite->position();
        down(281, 115);
        move(283, 117);
        ASSERT_EQ(scene->tray().pictures[OrderPart::Cup]->position(), eng::Vec2(283, 117));
        c.pause();
        ASSERT_TRUE(stage().isPaused());
        EXPECT_FALSE(scene->isDragging());
        EXPECT_EQ(scene->tray().pictures[OrderPart::Cup]->position(), eng::Vec2(281, 115));
        clearTrace();
        // This point lies on the resting cup, where a drag still going would pull it along; the
        // cup staying at (281, 115) shows that the drag has ended.
        move(282, 116);
        up(customer.x, customer.y);
        EXPECT_EQ(scene->tray().pictures[OrderPart::Cup]->position(), eng::Vec2(281, 115));
        EXPECT_EQ(cafe::run().score, 0);
        EXPECT_TRUE(effects().empty());
        // The order matches what the customer wants, so only the pause can explain the score of 0.
        EXPECT_EQ(tray(), (OrderRecord{1, 2, 0, 0, 0, 0}));
        EXPECT_TRUE(scene->placeState(1).ready);
        EXPECT_EQ(scene->getChildByTag(20), nullptr) << "no multiplier badge";
        stage().resume();  // for the next case's level
    }
}

// Ready customers at the three places in turn: ten points each, the multiplier
// climbing to 6 and applied as 5; each character thanks in its own voice.
TEST_F(GameplayTrayTest, SixCorrectServesInARow) {
    // Serves go round the places by n % 3 + 1, so the fourth customer stands at place 1 again. The
    // multiplier starts at 1 and is 6 after the fifth serve; the sixth still earns 5 times 10 and
    // leaves it at 6. The gains of 10, 20, 30, 40, 50 and 50 add up to the 200 checked at the end.
    startLevel({});
    struct Serve {
        int gained;
        const char* labelBefore;
        const char* popup;  // null: none
        const char* name;
        const char* voice;
    };
    const Serve serves[] = {{10, "1x", nullptr, "bry", "thanks_male.mp3"},
                            {20, "2x", "bt_x2.png", "gus", "woo_hoo.mp3"},
                            {30, "3x", "bt_x3.png", "jak", "woo_hoo.mp3"},
                            {40, "4x", "bt_x4.png", "kim", "yum.mp3"},
                            {50, "5x", "bt_x5.png", "lin", "Thank_you.mp3"},
                            {50, "5x", "bt_x5.png", "rob", "Cool_male.mp3"}};
    const float popupX[] = {130, 285, 440};
    // First draw of each customer, which picks the character. The numbers don't simply count up:
    // the sixth is 8 and gives rob.
    const int characterDraw[] = {0, 1, 2, 3, 4, 8};
    int n = 0;
    for (const Serve& s : serves) {
        int place = n % 3 + 1;
        // n goes up here, after the place was worked out from its old value, so the messages below
        // count serves from 1.
        arrive(place, {characterDraw[n++], 1, 0, 0});  // one shot, no milk
        EXPECT_EQ(stripShows(strip::kMultiplier), s.labelBefore);
        tapShown(st::kCup);
        tapShown(st::kOneShot);
        int before = cafe::run().score;
        clearTrace();
        // Has to be queued before the drop, since the served customer's hop takes its direction
        // from the next draw.
        scripted.push({0});  // the hop goes left
        dropOn(place);
        EXPECT_EQ(cafe::run().score - before, s.gained) << "serve " << n;
        // The swoosh belongs to the drag and comes before the customer's thanks.
        EXPECT_EQ(effects(), (std::vector<std::string>{"swoosh.mp3", s.voice}));
        EXPECT_EQ(scene->place(place).customerSprite->imageName(),
                  std::string("rt_") + s.name + "_happy.png");
        EXPECT_FALSE(scene->place(place).orderBubble->isVisible());
        EXPECT_EQ(tray(), OrderRecord{});
        // The popup is found by tag 20; the first serve, at a multiplier of 1, must not add one.
        auto* popup = dynamic_cast<eng::Sprite*>(scene->getChildByTag(20));
        if (s.popup) {
            ASSERT_NE(popup, nullptr) << "serve " << n;
            EXPECT_EQ(popup->imageName(), s.popup);
            EXPECT_EQ(popup->position(), eng::Vec2(popupX[place - 1], 210));
            EXPECT_EQ(popup->scale(), 2.0f);
            EXPECT_EQ(popup->z(), 2);
        } else {
            EXPECT_EQ(popup, nullptr);
        }
        // The strip's score has counted up to the run's by then.
        wait(0.5);
        EXPECT_EQ(stripShows(strip::kScore), std::to_string(cafe::run().score));
        wait(0.5);
        EXPECT_EQ(scene->getChildByTag(20), nullptr) << "popup still up after 1 s";
    }
    EXPECT_EQ(cafe::run().score, 200);
    EXPECT_EQ(stripShows(strip::kMultiplier), "5x");
    EXPECT_EQ(cafe::run().multiplier, 6);
}

// Two serves within a second: both popups go a second after the later one.
TEST_F(GameplayTrayTest, QuickServesLeaveNoPopupBehind) {
    startLevel({});
    cafe::run().multiplier = 3;
    arrive(1, {0, 1, 0, 0});
    arrive(2, {1, 1, 0, 0});
    for (int place : {1, 2}) {
        tapShown(st::kCup);
        tapShown(st::kOneShot);
        scripted.push({0});
        dropOn(place);
    }
    wait(0.5);
    EXPECT_NE(scene->getChildByTag(20), nullptr);
    // By now 1.5 s have passed since the later serve, beyond the second a popup stays up.
    wait(1);
    EXPECT_EQ(scene->getChildByTag(20), nullptr);
}

// The customer wants one shot without milk and is offered one with it. The refusal costs the
// multiplier but not the tray, which goes back with its milk, and the customer stays ready for
// another try.
TEST_F(GameplayTrayTest, WrongTrayIsRefusedAndResetsTheMultiplier) {
    startLevel({});
    cafe::run().multiplier = 4;
    arrive(1, {0, 1, 0, 0});  // one shot, no milk
    tapShown(st::kCup);
    tapShown(st::kOneShot);
    tapShown(st::kMilk);
    clearTrace();
    down(281, 115);
    move(283, 117);
    EXPECT_EQ(scene->tray().pictures[OrderPart::Cup]->position(), eng::Vec2(283, 117));
    // No cake is on the tray, yet its picture moves by the same (2, 2) as the cup, from (206, 95)
    // to (208, 97): a drag shifts the hidden pictures too.
    EXPECT_EQ(scene->tray().pictures[OrderPart::Cake]->position(), eng::Vec2(208, 97));
    up(130, 210);
    EXPECT_EQ(cafe::run().score, 0);
    EXPECT_EQ(stripShows(strip::kMultiplier), "1x");
    EXPECT_EQ(effects(), (std::vector<std::string>{"swoosh.mp3", "Wrong_serve.mp3"}));
    EXPECT_EQ(tray(), (OrderRecord{1, 2, 5, 0, 0, 0}));
    EXPECT_EQ(scene->tray().pictures[OrderPart::Cup]->position(), eng::Vec2(281, 115));
    EXPECT_TRUE(scene->placeState(1).ready);
}

TEST_F(GameplayTrayTest, DropOnAWalkingCustomerReturnsTheTray) {
    startLevel({});
    // These draws are queued by hand because the customer must still be on the way when the cup is
    // let go; two seconds on, the walk isn't over.
    scripted.push({0, 1, 0, 0});
    scene->addCustomer1();
    wait(2);
    tapShown(st::kCup);
    tapShown(st::kOneShot);
    down(281, 115);
    move(284, 113);
    // Taken right before the release, since the customer's position changes as frames run.
    eng::Vec2 walking = scene->place(1).customerSprite->position();
    up(walking.x, walking.y);
    EXPECT_EQ(tray(), (OrderRecord{1, 2, 0, 0, 0, 0}));
    EXPECT_TRUE(scene->tray().pictures[OrderPart::Drink]->isVisible());
    EXPECT_EQ(scene->tray().pictures[OrderPart::Cup]->position(), eng::Vec2(281, 115));
    EXPECT_EQ(scene->tray().pictures[OrderPart::Drink]->position(), eng::Vec2(281, 115));
    EXPECT_EQ(cafe::run().score, 0);
}

// The pointer has to be over the cup for it to follow, which is why the other tests drag in steps
// of a few units. Leaving the cup doesn't end the drag: after the jump to (400, 300) the move to
// (290, 120) is followed again.
TEST_F(GameplayTrayTest, DragStartsOnlyOnTheCupAndFollowsOnlyOverIt) {
    startLevel({});
    tapShown(st::kCup);
    clearTrace();
    down(200, 200);
    EXPECT_FALSE(scene->isDragging());
    EXPECT_TRUE(effects().empty());
    up(200, 200);
    down(281, 115);
    EXPECT_TRUE(scene->isDragging());
    move(400, 300);  // off the cup: nothing moves
    EXPECT_EQ(scene->tray().pictures[OrderPart::Cup]->position(), eng::Vec2(281, 115));
    move(290, 120);
    EXPECT_EQ(scene->tray().pictures[OrderPart::Cup]->position(), eng::Vec2(290, 120));
    up(290, 120);
    EXPECT_FALSE(scene->isDragging());
    EXPECT_EQ(scene->tray().pictures[OrderPart::Cup]->position(), eng::Vec2(281, 115));
}

// The second pass taps the trash with nothing on the tray and expects the same sound and the same
// reset.
TEST_F(GameplayTrayTest, TrashEmptiesTheTrayAndResetsTheMultiplier) {
    startLevel({});
    for (bool withCup : {true, false}) {
        // Set anew on each pass, because the trash has just put it back to 1 and the second check
        // would otherwise prove nothing.
        cafe::run().multiplier = 4;
        if (withCup) tapShown(st::kCup);
        clearTrace();
        tapShown(st::kTrash);
        EXPECT_EQ(effects(), std::vector<std::string>{"Garbage_bin.mp3"});
        EXPECT_EQ(cafe::run().multiplier, 1);
        EXPECT_EQ(stripShows(strip::kMultiplier), "1x");
        EXPECT_EQ(tray(), OrderRecord{});
        EXPECT_FALSE(scene->tray().pictures[OrderPart::Cup]->isVisible());
    }
}

}  // namespace
}  // namespace gameplaytest
