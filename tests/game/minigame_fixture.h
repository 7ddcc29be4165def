#pragma once
// A minigame level on the in-process stage, with the run state set by the test
// instead of by a run start, and helpers to steer the girl and script spawns.
#include <array>
#include <string>
#include <vector>

#include "minigame/EGGameplayScene.h"
#include "minigame/EGRunState.h"
#include "platform/headless/Runner.h"
#include "support/StageFixture.h"

namespace minigametest {

using testsupport::JsonValue;

// Design points inside each belt's touch zone (index 0 for belt 1), on every
// screen shape from 4:3 to 16:9; scripts tap these to move the girl.
inline constexpr std::array<std::array<float, 2>, 4> kZoneTaps = {
    {{80, 226}, {400, 225}, {80, 134}, {400, 133}}};

// The run state a level is built from (level 1 of a new run by default).
struct Level {
    int number = 1;
    float spawnSpeed = 2.0f;
    int maxEggs = 1;
    int goalIncrease = 0;
    int points = 0;
    int combo = 0;
    int lives = 3;
};

class MinigameFixture : public testsupport::StageFixture {
protected:
    EGGameplayScene* scene = nullptr;

    // Builds the level and runs its first frame; every draw comes from the scripted
    // generator, so a spawn is seen as the draws it takes.
    void startLevel(const Level& level = {}) {
        minigame::RunState& r = minigame::run();
        r = minigame::RunState{};
        r.eggLevel = level.number;
        r.eggSpawnSpeed = level.spawnSpeed;
        r.maxEggs = level.maxEggs;
        r.eggGoalIncrease = level.goalIncrease;
        r.eggPoints = level.points;
        r.eggCombo = level.combo;
        r.eggLives = level.lives;
        useScriptedRandom();
        scripted.clear();
        scene = EGGameplayScene::createScene();
        run(scene);
    }

    // The draws of one spawn on BELT with FLAVOUR (1 to 3): the spent draw, the
    // belt, the flavour.
    void nextSpawn(int belt, int flavour = 1) { scripted.push({7, belt - 1, flavour - 1}); }

    void tapZone(int belt) { tap(kZoneTaps[belt - 1][0], kZoneTaps[belt - 1][1]); }

    // The level's counters; only while the level is the running scene.
    minigame::LevelState status() const {
        if (eng::Stage::instance().runningScene() != scene) {
            ADD_FAILURE() << "the level is no longer running";
            return {};
        }
        return scene->status();
    }

    bool levelRunning() const { return eng::Stage::instance().runningScene() == scene; }

    // Puts the girl at BELT, sends the next cupcake down it and plays until it is
    // caught (or the level ends); false when it was not caught.
    bool catchOn(int belt) {
        tapZone(belt);
        nextSpawn(belt);
        int caught = status().caughtThisLevel;
        for (int f = 0; f < 1000; ++f) {
            runFrames(1);
            if (!levelRunning()) return true;
            if (status().caughtThisLevel > caught) return true;
        }
        return false;
    }

    // Catches COUNT cupcakes on the belts in turn, starting after belt AFTER.
    void catchInTurn(int count, int after = 0) {
        for (int i = 0; i < count && levelRunning(); ++i)
            ASSERT_TRUE(catchOn((after + i) % 4 + 1)) << "catch " << i + 1;
    }

    // Runs frames until a spawn has drawn its numbers (at most LIMIT frames); returns
    // the frames run.
    long untilSpawn(long limit = 600) {
        int before = scripted.drawn;
        long n = 0;
        while (n < limit && scripted.drawn == before) {
            runFrames(1);
            ++n;
        }
        return n;
    }

    // Cupcakes in the scene, from the tree.
    std::vector<JsonValue> cupcakes() const {
        std::vector<JsonValue> out;
        JsonValue root = tree();
        for (const JsonValue& n : root["children"].array)
            if (n["image"].str.rfind("cake_", 0) == 0 && n["z"].number == 8) out.push_back(n);
        return out;
    }

    // The first node of the scene showing IMAGE at z Z.
    JsonValue child(const std::string& image, int z) const {
        JsonValue root = tree();
        for (const JsonValue& n : root["children"].array)
            if (n["image"].str == image && n["z"].number == z) return n;
        return {};
    }

    // The score and combo digits (the scene's own digit labels) that show TEXT.
    int scoreAndComboShowing(const std::string& text) const {
        JsonValue root = tree();
        int n = 0;
        for (const JsonValue& c : root["children"].array)
            n += c["type"].str == "atlas-label" && c["shown"].boolean && c["text"].str == text;
        return n;
    }

    // Life icons shown.
    int livesShown() const {
        JsonValue root = tree();
        int n = 0;
        for (const JsonValue* icon : testsupport::shownNodes(root, "cake_straw.png"))
            n += (*icon)["z"].number == 3;
        return n;
    }

    int count(const std::vector<std::string>& list, const std::string& what) const {
        int n = 0;
        for (const std::string& s : list) n += s == what;
        return n;
    }
};

}  // namespace minigametest
