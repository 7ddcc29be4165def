#pragma once
// A cafe level on the in-process stage, with the run state set by the test
// instead of by a run start, and helpers to bring customers in, tap the
// stations, read the score strip and serve.
#include <cmath>
#include <string>
#include <vector>

#include "cafe/GameEngine.h"
#include "cafe/GameplayScene.h"
#include "cafe/RunState.h"
#include "engine/Sprite.h"
#include "platform/headless/Runner.h"
#include "support/StageFixture.h"

namespace gameplaytest {

using testsupport::JsonValue;

// The stations' pictures; tapping one is how a player adds to the tray. The
// shelves are those of a hard run.
namespace station {
inline constexpr const char* kCup = "cups_stack.png";
inline constexpr const char* kOneShot = "machine_left.png";
inline constexpr const char* kTwoShot = "machine_right.png";
inline constexpr const char* kGreenTea = "pitcher_green.png";
inline constexpr const char* kRedTea = "pitcher_red.png";
inline constexpr const char* kMilk = "milkcan.png";
inline constexpr const char* kCream = "whip_bottle.png";
inline constexpr const char* kChocoSyrup = "bottle_chocolate.png";
inline constexpr const char* kStrawSyrup = "bottle_berry.png";
inline constexpr const char* kCaraSyrup = "bottle_caramel.png";
inline constexpr const char* kCupcake = "bh_shelf_top.png";
inline constexpr const char* kLemon = "bh_shelf_mid.png";
inline constexpr const char* kDonut = "bh_shelf_bot.png";
inline constexpr const char* kTrash = "rt_trash.png";
}  // namespace station

// Where each number of the top strip stands, as a fraction of the visible width.
namespace strip {
inline constexpr double kGoal = 0.1;
inline constexpr double kScore = 0.28;
inline constexpr double kMultiplier = 0.68;
inline constexpr double kLevel = 0.78;
inline constexpr double kTimer = 0.92;
}  // namespace strip

// The run state a level is built from.
struct Level {
    int number = 1;
    bool hard = false;
    int type = 1;
    // Far away by default, so that no spawn loop draws behind the test's back.
    float spawnRate = 1e6f;
    float patience = 7.0f;
    float movement = 5.0f;
    int goal = 1000000;
};

class GameplayFixture : public testsupport::StageFixture {
protected:
    GameplayScene* scene = nullptr;

    // Builds the level and runs its first frame.
    void startLevel(const Level& level) {
        prepareLevel(level);
        scene = GameplayScene::createScene();
        run(scene);
    }

    // Sets the run state up for LEVEL, which the next level built plays.
    void prepareLevel(const Level& level) {
        cafe::RunState& r = cafe::run();
        r.newLevel = level.type;
        r.currentLevel = level.number;
        r.isHard = level.hard;
        r.score = 0;
        r.goalScore = level.goal;
        r.timeLeft = 180.0f;
        r.spawnRate = level.spawnRate;
        r.patience = level.patience;
        r.movementSpeed = level.movement;
        useScriptedRandom();
    }

    // Spawns a customer at PLACE (1 to 3) with the draws of a level-1 order
    // (character, side, drink, milk) and waits until it has ordered.
    void arrive(int place, std::initializer_list<int> draws) {
        scripted.push(draws);
        spawn(place);
        wait(cafe::run().movementSpeed);
        ASSERT_TRUE(scene->placeState(place).ready) << "place " << place << " has not ordered";
    }

    void spawn(int place) {
        if (place == 1) scene->addCustomer1();
        if (place == 2) scene->addCustomer2();
        if (place == 3) scene->addCustomer3();
    }

    const OrderRecord& tray() { return scene->levelState().tray(); }
    const OrderRecord& wanted(int place) { return scene->placeState(place).wanted; }

    // Drags the tray from its point and lets go at the customer of PLACE.
    void dropOn(int place) {
        eng::Vec2 p = scene->place(place).customerSprite->position();
        down(281, 115);
        up(p.x, p.y);
    }

    // The number the top strip shows at X (one of strip::*); fails when there is none.
    std::string stripShows(double x) {
        JsonValue root = tree();
        std::vector<const JsonValue*> found;
        testsupport::collectNodes(
            root,
            [x](const JsonValue& n) {
                if (n["type"].str != "label" || !n["shown"].boolean) return false;
                auto [cx, cy] = testsupport::boxCentre(n);
                return std::abs(cx - x * 480) < 0.5 && std::abs(cy - 0.95 * 320) < 0.5;
            },
            found);
        EXPECT_EQ(found.size(), 1u) << "strip numbers at " << x;
        return found.empty() ? "" : (*found[0])["text"].str;
    }
};

}  // namespace gameplaytest
