// The difficulty screen, the erase prompt and the no-save screen: which
// button starts, continues or asks, and what the prompt stores.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/MainMenuScreen.h"
#include "cafe/DifficultySelect.h"
#include "cafe/EraseSaveScreen.h"
#include "cafe/GameEngine.h"
#include "cafe/NoSaveScreen.h"
#include "cafe/RunState.h"
#include "chalkboard_fixture.h"
#include "flow_helpers.h"

namespace {

using testsupport::JsonValue;

// Plays the difficulty, erase-prompt and no-save screens in process and checks where each button
// leads. A typical test seeds the store, shows a screen until its board is up, clears the trace,
// then presses a button and reads the scene name, the shared run state, the click sounds and the
// store writes. The trace is cleared last before the press because seeding and earlier presses
// leave events in it too. The goal score tells runs apart: 30 is a fresh normal run, 250 a fresh
// hard one and 777 the seeded save.
const char* const kClick = "click_button.mp3";
const char* const kNormal = "bh_menu_normal.png";
const char* const kHard = "bh_menu_suhard.png";
const char* const kContinue = "bh_menu_cont.png";
const char* const kBack = "btn_back_up.png";

class DifficultyFlow : public chalkboardtest::ChalkboardFixture {
protected:
    // A saved run at LEVEL whose values no fresh run has (goal 777), stored as hard when HARD.
    void seedRun(int level, bool hard) {
        // Writes the same nine keys that a confirmed erase overwrites, so a stale value left by
        // the erase would show up. Call it before the screen is created and clear the trace
        // afterwards, or these writes count as the screen's own.
        store->setInt("levelSave", level);
        store->setInt("lvlTypeSave", 3);
        store->setInt("scoreSave", 500);
        store->setInt("goalSave", 777);
        store->setInt("increaseSave", 100);
        store->setFloat("patienceSave", 6.5f);
        store->setFloat("movementSave", 4.0f);
        store->setFloat("spawnSave", 2.0f);
        store->setBool("difficultySave", hard);
        store->flush();
    }
};

// One row of the decision table. Rows that end on a prompt carry 0 for level and goal, which are
// then not compared.
struct DecisionCase {
    const char* name;
    int savedLevel;  // 0: nothing saved
    bool savedHard;
    const char* button;
    const char* scene;
    bool isHard;  // the difficulty the erase prompt or the run is left with
    // For a started or continued run: the run's level and goal.
    int level;
    int goal;
};

void PrintTo(const DecisionCase& c, std::ostream* os) { *os << c.name; }

class DifficultyDecision : public DifficultyFlow,
                           public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(DifficultyDecision, ButtonLeadsWhereTheSavedLevelSays) {
    const DecisionCase& c = GetParam();
    // With level 0 the store is left unseeded, which is how the rows with nothing saved are set
    // up.
    if (c.savedLevel > 0) seedRun(c.savedLevel, c.savedHard);
    show(DifficultySelect::createScene());
    clearTrace();

    press(c.button);

    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(sceneName(), c.scene);
    // Checked on prompt rows as well: in SavedHardAsks the save is normal, yet the run is already
    // hard when the prompt opens, so the choice is recorded before the player answers.
    EXPECT_EQ(cafe::run().isHard, c.isHard);
    if (std::string(c.scene) == "GameplayScene") {
        EXPECT_EQ(cafe::run().currentLevel, c.level);
        EXPECT_EQ(cafe::run().goalScore, c.goal);
    }
}

// A new game asks first at saved level 2 but not at level 1, while continue resumes either. The
// three level 1 rows share one save: normal gives goal 30, hard 250, and continue the saved 777.
INSTANTIATE_TEST_SUITE_P(
    Table, DifficultyDecision,
    ::testing::Values(
        DecisionCase{"NothingSavedNormal", 0, false, kNormal, "GameplayScene", false, 1, 30},
        DecisionCase{"NothingSavedHard", 0, false, kHard, "GameplayScene", true, 1, 250},
        DecisionCase{"NothingSavedContinue", 0, false, kContinue, "NoSaveScreen", false, 0, 0},
        DecisionCase{"SavedNormalAsks", 2, false, kNormal, "EraseSaveScreen", false, 0, 0},
        DecisionCase{"SavedHardAsks", 2, false, kHard, "EraseSaveScreen", true, 0, 0},
        DecisionCase{"SavedNormalRunContinues", 2, false, kContinue, "GameplayScene", false, 2,
                     777},
        DecisionCase{"SavedHardRunContinues", 4, true, kContinue, "GameplayScene", true, 4, 777},
        DecisionCase{"LevelOneNormalNoPrompt", 1, false, kNormal, "GameplayScene", false, 1, 30},
        DecisionCase{"LevelOneHardNoPrompt", 1, false, kHard, "GameplayScene", true, 1, 250},
        DecisionCase{"LevelOneContinueResumes", 1, false, kContinue, "GameplayScene", false, 1,
                     777}),
    [](const ::testing::TestParamInfo<DecisionCase>& info) { return info.param.name; });

// Two taps that land before the screen is replaced: once a run has started the
// second starts nothing, while a tap that only asks or says there is no save
// leaves the other buttons working.
TEST_F(DifficultyFlow, OnlyAStartedRunClosesTheScreenToFurtherTaps) {
    using Press = void (DifficultySelect::*)(eng::Ref*);
    // The handlers are called directly because press runs a frame after its tap, which would let
    // the scene be replaced before the second tap.
    const Press normal = &DifficultySelect::startNormalGame,
                hard = &DifficultySelect::startHardGame, cont = &DifficultySelect::continueGame;
    struct Case {
        const char* name;
        int savedLevel;  // 0: nothing saved
        Press first, second;
        int goal;   // of the run left running: 30 normal, 250 hard, 777 the saved one
        int score;  // 12 (set between the taps) when the second tap started nothing
    };
    // In the fifth row the first tap only asks, so continue loads the saved score 500 over the 12.
    // In the last row the normal start resets the score to 0. Elsewhere the 12 survives because
    // the second tap is ignored.
    const Case cases[] = {
        {"normal twice", 0, normal, normal, 30, 12},
        {"hard twice", 0, hard, hard, 250, 12},
        {"normal, then hard", 0, normal, hard, 30, 12},
        {"continue twice", 3, cont, cont, 777, 12},
        {"hard with a save asks, continue still works", 3, hard, cont, 777, 500},
        {"continue with no save, normal still works", 0, cont, normal, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store lives through the whole loop, so a level seeded by an earlier row must be
        // reset; the last row needs nothing saved but follows rows that saved level 3.
        store->setInt("levelSave", 0);
        if (c.savedLevel > 0) seedRun(c.savedLevel, false);
        DifficultySelect* screen = DifficultySelect::createScene();
        show(screen);
        clearTrace();
        (screen->*c.first)(nullptr);
        // A marker that neither a fresh run (0) nor the saved one (500) has, so any second start
        // or load overwrites it visibly.
        cafe::run().score = 12;
        (screen->*c.second)(nullptr);
        runFrames(1);
        EXPECT_EQ(cafe::run().goalScore, c.goal);
        EXPECT_EQ(cafe::run().score, c.score);
        // Both taps click, even when the second one starts nothing.
        EXPECT_EQ(clicks(), 2);
        EXPECT_EQ(sceneName(), "GameplayScene");
    }
}

class EraseYes : public DifficultyFlow, public ::testing::WithParamInterface<bool> {};

TEST_P(EraseYes, StoresAFreshRunOfTheChosenDifficultyThenStartsIt) {
    bool hard = GetParam();
    // The save has the opposite difficulty, so the erase has to change difficultySave as well.
    seedRun(5, !hard);
    show(DifficultySelect::createScene());
    press(hard ? kHard : kNormal);
    ASSERT_EQ(sceneName(), "EraseSaveScreen");
    // The prompt's buttons come up only after the chalkboard delay, and press waits just one
    // frame.
    wait(0.35);
    clearTrace();

    press("Yes");

    // Order matters here, and so does the single flush at the end. The stored level is 0, meaning
    // nothing to continue, although the run that starts plays level 1.
    std::vector<std::string> expected =
        hard ? std::vector<std::string>{"int levelSave 0",          "int lvlTypeSave 1",
                                        "int scoreSave 0",          "int goalSave 250",
                                        "int increaseSave 500",     "float patienceSave 1.9",
                                        "float movementSave 2",     "float spawnSave 1.4",
                                        "bool difficultySave true", "flush"}
             : std::vector<std::string>{"int levelSave 0",           "int lvlTypeSave 1",
                                        "int scoreSave 0",           "int goalSave 30",
                                        "int increaseSave 40",       "float patienceSave 7",
                                        "float movementSave 5",      "float spawnSave 3",
                                        "bool difficultySave false", "flush"};
    EXPECT_EQ(flowtest::storeEvents(events()), expected);
    ASSERT_FALSE(effects().empty());
    EXPECT_EQ(effects().front(), kClick);

    // A second store opened on the same file shows that the values reached the disk and not just
    // memory.
    auto disk = flowtest::reopenStore(dataDir.path());
    EXPECT_EQ(disk->getInt("levelSave"), 0);
    EXPECT_EQ(disk->getInt("goalSave"), hard ? 250 : 30);
    EXPECT_FLOAT_EQ(disk->getFloat("spawnSave"), hard ? 1.4f : 3.0f);
    EXPECT_EQ(disk->getBool("difficultySave"), hard);

    EXPECT_EQ(sceneName(), "GameplayScene");
    EXPECT_EQ(cafe::run().currentLevel, 1);
    EXPECT_EQ(cafe::run().goalScore, hard ? 250 : 30);
    EXPECT_EQ(cafe::run().isHard, hard);
}

INSTANTIATE_TEST_SUITE_P(Difficulty, EraseYes, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Hard" : "Normal";
                         });

TEST_F(DifficultyFlow, EraseNoContinuesTheSavedRunWithItsOwnDifficulty) {
    // The save is hard but the normal button is pressed, so answering No has to undo that choice
    // by loading the saved difficulty.
    seedRun(3, true);
    show(DifficultySelect::createScene());
    press(kNormal);
    ASSERT_EQ(sceneName(), "EraseSaveScreen");
    wait(0.35);
    clearTrace();

    press("No continue saved game");

    EXPECT_EQ(clicks(), 1);
    // Continuing only reads the save; a single write or flush here fails the test.
    EXPECT_TRUE(flowtest::storeEvents(events()).empty());
    EXPECT_EQ(sceneName(), "GameplayScene");
    EXPECT_TRUE(cafe::run().isHard);
    EXPECT_EQ(cafe::run().currentLevel, 3);
    EXPECT_EQ(cafe::run().goalScore, 777);
    EXPECT_EQ(cafe::run().score, 500);
}

TEST_F(DifficultyFlow, BackButtonsOpenTheMainMenu) {
    struct Case {
        const char* name;
        // A factory, so each screen is created only when its own turn in the loop comes.
        std::function<eng::Scene*()> make;
        bool emptiesTextures;
    };
    const Case cases[] = {
        {"difficulty", [] { return DifficultySelect::createScene(); }, false},
        {"erase", [] { return EraseSaveScreen::createScene(); }, true},
        {"no save", [] { return NoSaveScreen::createScene(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.make());
        clearTrace();
        press(kBack);
        EXPECT_EQ(sceneName(), "MainMenuScreen");
        ASSERT_FALSE(effects().empty());
        EXPECT_EQ(effects().front(), kClick);
        // Compared both ways: the erase and no-save screens must leave the texture cache empty,
        // and the difficulty screen must leave something in it.
        EXPECT_EQ(stage().textures().count() == 0, c.emptiesTextures);
    }
}

TEST_F(DifficultyFlow, ChalkboardCoversTheTitleAfterAThirdOfASecond) {
    struct Case {
        const char* name;
        std::function<eng::Scene*()> make;
        int boardZ;
        std::vector<std::string> content;  // pictures or texts on the board
    };
    const Case cases[] = {
        {"difficulty",
         [] { return DifficultySelect::createScene(); },
         0,
         {kNormal, kHard, kContinue, kBack}},
        {"erase",
         [] { return EraseSaveScreen::createScene(); },
         1,
         {"Starting a new game will delete your save. Do you wish to start a new game?", "Yes",
          "No continue saved game", kBack}},
        {"no save",
         [] { return NoSaveScreen::createScene(); },
         1,
         {"There is no game saved.", kBack}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Uses run and not show, since show waits past the delay and the check of the title alone
        // would come too late.
        run(c.make());
        expectBoardAfterTitle(c.boardZ, c.content);
    }
}

TEST_F(DifficultyFlow, DifficultyButtonsShareTheNormalButtonsScale) {
    show(DifficultySelect::createScene());
    JsonValue root = tree();
    // The returned pointers point into root, so root has to outlive their use.
    auto item = [&](const char* image) { return flowtest::itemShowing(root, image); };
    ASSERT_TRUE(item(kNormal) && item(kHard) && item(kContinue) && item(kBack));
    // Box entry 3 is the height: 0.12 of the 320 high view is 38.4, and the back button's 0.11 is
    // 35.2.
    EXPECT_NEAR((*item(kNormal))["box"][3].number, 0.12 * 320, 1e-3);
    EXPECT_NEAR((*item(kBack))["box"][3].number, 0.11 * 320, 1e-3);
    double normalScale = (*item(kNormal))["scale"][0].number;
    // Scale is compared, not height: the hard and continue pictures take the normal button's
    // factor instead of each being fitted to a height of its own.
    EXPECT_DOUBLE_EQ((*item(kHard))["scale"][0].number, normalScale);
    EXPECT_DOUBLE_EQ((*item(kContinue))["scale"][0].number, normalScale);
}

TEST_F(DifficultyFlow, EnteringScreensStartsTheirSoundAndAds) {
    run(DifficultySelect::createScene());
    std::vector<std::string> ads;
    for (const JsonValue& e : events())
        if (e["ev"].str == "ad") ads.push_back(e["service"].str + " " + e["op"].str);
    // Only the first ad call is fixed; others may follow it. The emptiness check keeps front()
    // valid.
    ASSERT_FALSE(ads.empty());
    EXPECT_EQ(ads.front(), "MoPub show-banner");

    clearTrace();
    // The new screen is not passed to run; one frame after its creation the trace must hold
    // exactly one music entry.
    NoSaveScreen::createScene();
    runFrames(1);
    EXPECT_EQ(music(), std::vector<std::string>{"Title.mp3"});
}

}  // namespace
