// The cafe's saved run and high-score table as the game engine writes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cafe/GameEngine.h"
#include "cafe/RunState.h"
#include "engine/Services.h"
#include "flow_helpers.h"
#include "support/StageFixture.h"

namespace {

// Highest score first; the tables in the cases below use the same order.
const char* const kScoreKeys[5] = {"highScore1Save", "highScore2Save", "highScore3Save",
                                   "highScore4Save", "highScore5Save"};

class SaveFlow : public testsupport::StageFixture {};

TEST_F(SaveFlow, ARunAddsEachOfItsLevelScoresToTheTableOnce) {
    struct Case {
        const char* name;
        int storedTable[5];
        // Running totals of the whole run, not the points gained in each level.
        int levelScores[3];  // the run's score when levels 1, 2 and 3 were won
        int finalScore;
        int expected[5];
    };
    // In the second case the final 180 equals the score already entered when level 3 was won, so
    // it appears once. In the third, 200 and 180 go in below 500 and push 40 out of the five
    // places.
    const Case cases[] = {
        {"empty table", {0, 0, 0, 0, 0}, {40, 100, 180}, 200, {200, 180, 100, 40, 0}},
        {"no points in the last level", {0, 0, 0, 0, 0}, {40, 100, 180}, 180, {180, 100, 40, 0, 0}},
        {"older scores", {500, 150, 100, 0, 0}, {40, 100, 180}, 200, {500, 200, 180, 150, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, so all five keys are overwritten, zeros included, before the
        // engine starts.
        for (int i = 0; i < 5; ++i) store->setInt(kScoreKeys[i], c.storedTable[i]);
        store->flush();
        GameEngine* engine = GameEngine::sharedEngine();
        engine->start();
        for (int s : c.levelScores) {
            cafe::run().score = s;
            // This call stores the win and enters the score; nextLevel then plays what was stored,
            // so the two cannot be swapped.
            engine->showResultsScreen();
            engine->nextLevel();
        }
        EXPECT_EQ(cafe::run().currentLevel, 4);
        cafe::run().score = c.finalScore;
        engine->gameOver();

        // Read from a store reopened on the data directory, not through `store`, so the scores
        // must have reached the disk.
        auto disk = flowtest::reopenStore(dataDir.path());
        for (int i = 0; i < 5; ++i) EXPECT_EQ(disk->getInt(kScoreKeys[i]), c.expected[i]) << i;
    }
}

TEST_F(SaveFlow, WinningALevelStoresTheNextLevelThenTheTableAndFlushesOnce) {
    GameEngine::sharedEngine()->start();
    cafe::run().score = 35;
    // A copy, taken after the score is set, to compare with once the screen has opened.
    const cafe::RunState won = cafe::run();
    clearTrace();
    // Stored as the results screen opens, which still shows the level just won.
    GameEngine::sharedEngine()->showResultsScreen();
    // Order and count both matter: the run's values, then the table, then a single flush at the
    // end.
    EXPECT_EQ(flowtest::storeEvents(events()),
              (std::vector<std::string>{
                  "int levelSave 2", "int lvlTypeSave 2", "int scoreSave 35", "int goalSave 90",
                  "int increaseSave 60", "float patienceSave 6.9", "float movementSave 4.8",
                  "float spawnSave 2.8", "bool difficultySave false", "int highScore1Save 35",
                  "int highScore2Save 0", "int highScore3Save 0", "int highScore4Save 0",
                  "int highScore5Save 0", "flush"}));
    // The store already says level 2 while the run in memory is still the level just won.
    EXPECT_EQ(cafe::run(), won);
    // The next level then plays what was stored, and stores nothing more.
    clearTrace();
    GameEngine::sharedEngine()->nextLevel();
    EXPECT_TRUE(flowtest::storeEvents(events()).empty());
    cafe::RunState stored;
    stored.load(eng::settings());
    // What a level's play keeps to itself is never stored.
    stored.gameTimer = cafe::run().gameTimer;
    // These two are copied across because load cannot supply them; every other compared field has
    // to come from the store.
    stored.multiplier = cafe::run().multiplier;
    EXPECT_EQ(cafe::run(), stored);

    clearTrace();
    cafe::run().score = 50;
    GameEngine::sharedEngine()->gameOver();
    // Ending the run stores level 0 and the final score, and enters 50 above the 35 from the win.
    // The goal, type and speed values are not written again.
    EXPECT_EQ(
        flowtest::storeEvents(events()),
        (std::vector<std::string>{"int levelSave 0", "int scoreSave 50", "int highScore1Save 50",
                                  "int highScore2Save 35", "int highScore3Save 0",
                                  "int highScore4Save 0", "int highScore5Save 0", "flush"}));
}

}  // namespace
