#pragma once
// A cafe level on the in-process stage, with the run globals set by the test
// instead of by a run start, and helpers to bring customers in and serve them.
#include <string>
#include <vector>

#include "cafe/GameEngine.h"
#include "cafe/GameplayScene.h"
#include "cafe/RunState.h"
#include "engine/ClassName.h"
#include "engine/Sprite.h"
#include "platform/headless/Runner.h"
#include "support/StageFixture.h"

namespace gameplaytest {

using testsupport::JsonValue;

// The run globals a level is built from.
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
        GameEngine::sharedEngine()->setupEngine();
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
        scene = GameplayScene::createScene();
        run(scene);
    }

    // Spawns a customer at PLACE (1 to 3) with the draws of a level-1 order
    // (character, side, drink, milk) and waits until it has ordered.
    void arrive(int place, std::initializer_list<int> draws) {
        scripted.push(draws);
        spawn(place);
        wait(cafe::run().movementSpeed);
        ASSERT_TRUE(scene->placeReady[place - 1]) << "place " << place << " has not ordered";
    }

    void spawn(int place) {
        if (place == 1) scene->addCustomer1();
        if (place == 2) scene->addCustomer2();
        if (place == 3) scene->addCustomer3();
    }

    OrderRecord& tray() { return GameEngine::sharedEngine()->trayOrder; }
    OrderRecord& wanted(int place) { return GameEngine::sharedEngine()->wantedOrders[place - 1]; }

    // Drags the tray from its point and lets go at the customer of PLACE.
    void dropOn(int place) {
        eng::Vec2 p = scene->customerSprites[place - 1]->position();
        down(281, 115);
        up(p.x, p.y);
    }

    std::string sceneName() const {
        return eng::gameClassName(eng::Stage::instance().runningScene());
    }
};

}  // namespace gameplaytest
