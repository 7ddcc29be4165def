// The minigame's menu, its erase prompt and its how-to screen on an in-process stage.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/MainMenuScreen.h"
#include "chalkboard_fixture.h"
#include "flow_helpers.h"
#include "minigame/EGEraseSaveScreen.h"
#include "minigame/EGHowTo.h"
#include "minigame/EGMainMenu.h"
#include "minigame/EGRunState.h"

namespace {

using testsupport::JsonValue;
using testsupport::shownNodes;

// Adds a lookup by menu to the chalkboard fixture, because buttons are placed by their menu's
// position while the tree search finds the label or picture inside it.
class MinigameMenus : public chalkboardtest::ChalkboardFixture {
protected
    :  // Position of the parent of the node showing WHAT (the menu of an item's label or picture).
    static std::pair<double, double> menuPos(const JsonValue& root, const std::string& what) {
        std::vector<const JsonValue*> menus;
        // The tree holds no parent links that the test uses, so the search runs from the other
        // side: it visits the nodes of type menu and keeps those with WHAT somewhere below them. A
        // label may sit several levels down inside its item, which is why the inner search walks
        // the whole subtree.
        testsupport::collectNodes(
            root,
            [&](const JsonValue& n) {
                if (n["type"].str != "menu") return false;
                std::vector<const JsonValue*> inside;
                testsupport::collectNodes(
                    n,
                    [&](const JsonValue& c) {
                        return c["image"].str == what || c["text"].str == what;
                    },
                    inside);
                return !inside.empty();
            },
            menus);
        // No expected position is negative, so a missing menu fails the caller's comparison
        // instead of reading past an empty list.
        if (menus.empty()) return {-1, -1};
        return {(*menus[0])["pos"][0].number, (*menus[0])["pos"][1].number};
    }
};

TEST_F(MinigameMenus, MainMenuButtonOpensTheMinigameMenuWithEverythingAtOnce) {
    run(MainMenuScreen::createScene());
    wait(2.0);
    // Emptied just before the press, so that the click count and the music list below cover only
    // what the press set off.
    clearTrace();
    press("bh_menu_minigame.png");
    EXPECT_EQ(sceneName(), "EGMainMenu");
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(music().empty()) << "the minigame menu starts no music";

    JsonValue root = tree();
    EXPECT_TRUE(shownNodes(root, "brewhaven_title.png").empty()) << "no title picture first";
    const JsonValue* board = shownOnce(root, "rt_chalkboard_blank.png");
    ASSERT_TRUE(board);
    EXPECT_EQ((*board)["z"].number, 1);
    EXPECT_NEAR((*board)["box"][2].number, 480, 1e-3);
    const JsonValue* title = shownOnce(root, "Sprinklefall!");
    ASSERT_TRUE(title);
    EXPECT_EQ((*title)["size"].number, 23);
    EXPECT_EQ((*title)["z"].number, 2);
    EXPECT_EQ((*title)["pos"][0].number, 240);
    EXPECT_EQ((*title)["pos"][1].number, 250);

    // Three choices stacked top to bottom on one menu, and the back button on its own.
    std::vector<double> ys;
    for (const char* choice : {"Start Game", "Continue", "High Scores"}) {
        const JsonValue* label = shownOnce(root, choice);
        ASSERT_TRUE(label) << choice;
        EXPECT_EQ((*label)["font"].str, "MarkerFelt.ttf");
        EXPECT_EQ((*label)["size"].number, 21);
        EXPECT_EQ(menuPos(root, choice), std::make_pair(240.0, 158.0)) << choice;
        ys.push_back(testsupport::boxCentre(*label).second);
    }
    // y grows upwards here, so the topmost choice has the largest value.
    EXPECT_GT(ys[0], ys[1]);
    EXPECT_GT(ys[1], ys[2]);
    // The middle of the first and last labels must fall on the menu's own y of 158, meaning the
    // column is centred on the menu and does not hang down from it.
    EXPECT_NEAR((ys[0] + ys[2]) / 2, 158, 1e-3);
    EXPECT_EQ(menuPos(root, "btn_back_up.png"), std::make_pair(240.0, 70.0));
}

// One content of the settings store, and whether Start Game must take it for a saved run and ask
// before erasing it.
struct StartCase {
    const char* name;
    std::function<void(eng::SettingsStore&)> store;
    bool saved;
};

// Found by GoogleTest through the argument's namespace; without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class StartGame : public MinigameMenus, public ::testing::WithParamInterface<StartCase> {};

// Only a stored level of 2 or more counts as a saved run, whatever the store holds.
TEST_P(StartGame, OpensTheHowToOrAsksFirst) {
    const StartCase& c = GetParam();
    c.store(*store);
    // The run state is shared by the whole process, so it is reset in each case. The 55 points
    // then act as a marker: they survive if the menu only asks, and drop to 0 if it begins a run.
    minigame::run() = {};
    minigame::run().eggPoints = 55;
    run(EGMainMenu::createScene());
    clearTrace();
    press("Start Game");
    EXPECT_EQ(clicks(), 1);
    if (c.saved) {
        EXPECT_EQ(sceneName(), "EGEraseSaveScreen");
        EXPECT_EQ(minigame::run().eggPoints, 55) << "asking must not touch the run";
    } else {
        EXPECT_EQ(sceneName(), "EGHowTo");
        EXPECT_EQ(minigame::run().eggPoints, 0);
        EXPECT_EQ(minigame::run().eggLevel, 1);
        EXPECT_EQ(minigame::run().eggLives, 3);
    }
    EXPECT_TRUE(flowtest::storeEvents(events()).empty()) << "the menu writes nothing";
}

// The cases close in on the limit of 2 from both sides and through each stored type. True counts
// as 1, and 1.99 must be cut down to 1, not rounded up to 2. NaN counts as no save, while 1e30,
// far beyond the range of an int, must still count as one.
INSTANTIATE_TEST_SUITE_P(
    Stored, StartGame,
    ::testing::Values(
        StartCase{"Absent", [](eng::SettingsStore&) {}, false},
        StartCase{"Zero", [](eng::SettingsStore& s) { s.setInt("egLevelSave", 0); }, false},
        StartCase{"One", [](eng::SettingsStore& s) { s.setInt("egLevelSave", 1); }, false},
        StartCase{"Negative", [](eng::SettingsStore& s) { s.setInt("egLevelSave", -7); }, false},
        StartCase{"IntMin", [](eng::SettingsStore& s) { s.setInt("egLevelSave", INT_MIN); }, false},
        StartCase{"BoolTrue", [](eng::SettingsStore& s) { s.setBool("egLevelSave", true); }, false},
        StartCase{"FloatJustUnderTwo",
                  [](eng::SettingsStore& s) { s.setFloat("egLevelSave", 1.99f); }, false},
        StartCase{"FloatNaN",
                  [](eng::SettingsStore& s) { s.setFloat("egLevelSave", __builtin_nanf("")); },
                  false},
        StartCase{"Two", [](eng::SettingsStore& s) { s.setInt("egLevelSave", 2); }, true},
        StartCase{"Huge", [](eng::SettingsStore& s) { s.setInt("egLevelSave", INT_MAX); }, true},
        StartCase{"FloatHuge", [](eng::SettingsStore& s) { s.setFloat("egLevelSave", 1e30f); },
                  true}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

TEST_F(MinigameMenus, QuickSecondStartTapDoesNothingMore) {
    // The pointer is kept so that startGame can be called twice with no frame in between; a press
    // would let the scene change after the first call.
    EGMainMenu* menu = EGMainMenu::createScene();
    run(menu);
    clearTrace();
    // Both taps land before the how-to screen replaces the menu.
    menu->startGame(nullptr);
    // The first tap has already begun a run with 0 points. Setting 12 now shows whether the second
    // tap begins another, which would put the points back to 0.
    minigame::run().eggPoints = 12;
    menu->startGame(nullptr);
    runFrames(1);
    EXPECT_EQ(minigame::run().eggPoints, 12) << "the second tap began another run";
    EXPECT_EQ(clicks(), 2);
    EXPECT_EQ(testsupport::sceneNames(events()), std::vector<std::string>{"EGHowTo"});
}

TEST_F(MinigameMenus, ContinueAndHighScoresOpenTheBoardAndBackLeavesTheMinigame) {
    // Each choice leaves the menu, so every pass needs a new one.
    for (const char* choice : {"Continue", "High Scores"}) {
        run(EGMainMenu::createScene());
        clearTrace();
        press(choice);
        EXPECT_EQ(sceneName(), "EGHighScores") << choice;
        EXPECT_EQ(clicks(), 1) << choice;
    }
    run(EGMainMenu::createScene());
    press("btn_back_up.png");
    EXPECT_EQ(sceneName(), "MainMenuScreen");
}

TEST_F(MinigameMenus, ErasePromptShowsTheTitleFirstAndYesClearsTheSaveAtOnce) {
    // Level 4 is over the limit of 2, so Start Game leads to the prompt.
    store->setInt("egLevelSave", 4);
    minigame::run().eggPoints = 31;
    run(EGMainMenu::createScene());
    press("Start Game");
    ASSERT_EQ(sceneName(), "EGEraseSaveScreen");
    expectBoardAfterTitle(1, {"Yes", "No continue saved game", "btn_back_up.png",
                              "Starting a new game will delete your save. Do you wish to start a "
                              "new game?"});

    clearTrace();
    tapShown("Yes");
    // Stored and flushed by the tap itself, before the how-to screen is even shown.
    EXPECT_EQ(flowtest::storeEvents(events()),
              (std::vector<std::string>{"int egLevelSave 0", "flush"}));
    // Read through a second store opened on the same directory, which proves that the 0 reached
    // the disk and not just the store in memory.
    EXPECT_EQ(flowtest::reopenStore(dataDir.path())->getInt("egLevelSave"), 0);
    EXPECT_EQ(minigame::run().eggPoints, 0) << "a new run began";
    EXPECT_EQ(minigame::run().eggLevel, 1);
    runFrames(1);
    EXPECT_EQ(sceneName(), "EGHowTo");
    EXPECT_EQ(clicks(), 1);
}

TEST_F(MinigameMenus, KeepingTheSaveOrGoingBackReturnsToTheMinigameMenu) {
    for (const char* button : {"No continue saved game", "btn_back_up.png"}) {
        SCOPED_TRACE(button);
        // Set again in each pass, so the second button does not depend on what the first one did
        // to the save.
        store->setInt("egLevelSave", 3);
        minigame::run().eggPoints = 31;
        run(EGEraseSaveScreen::createScene());
        // The prompt shows its title before its buttons, so a press straight away would find
        // nothing to tap.
        wait(0.3);
        clearTrace();
        press(button);
        EXPECT_EQ(sceneName(), "EGMainMenu");
        EXPECT_EQ(clicks(), 1);
        EXPECT_TRUE(flowtest::storeEvents(events()).empty());
        EXPECT_EQ(minigame::run().eggPoints, 31);
        // Still saved: the prompt comes again.
        press("Start Game");
        EXPECT_EQ(sceneName(), "EGEraseSaveScreen");
    }
}

TEST_F(MinigameMenus, HowToShowsThePictureAndTheStartButtonAtOnce) {
    // The how-to is opened directly here, without the menu that normally begins the run, so the
    // test begins one for the level that the start button opens.
    minigame::run().newRun();
    run(EGHowTo::createScene());
    JsonValue root = tree();
    EXPECT_TRUE(music().empty());
    const JsonValue* picture = shownOnce(root, "coffeecatch_howto.png");
    ASSERT_TRUE(picture);
    // The picture is sized by the screen's width, 0.78 of 480 or 374.4 points, whereas the start
    // button below is sized by the height, 0.11 of 320 or 35.2 points.
    EXPECT_NEAR((*picture)["box"][2].number, 0.78 * 480, 1e-3);
    auto [px, py] = testsupport::boxCentre(*picture);
    EXPECT_NEAR(px, 240, 1e-3);
    EXPECT_NEAR(py, 160, 1e-3);
    const JsonValue* start = flowtest::itemShowing(root, "bh_menu_start.png");
    ASSERT_TRUE(start);
    EXPECT_NEAR((*start)["box"][3].number, 0.11 * 320, 1e-3);
    EXPECT_EQ(menuPos(root, "bh_menu_start.png"), std::make_pair(340.0, 65.0));
    EXPECT_TRUE(shownNodes(root, "btn_back_up.png").empty()) << "no way back from the how-to";

    wait(5);  // no timer moves on by itself
    EXPECT_EQ(sceneName(), "EGHowTo");
    clearTrace();
    press("bh_menu_start.png");
    EXPECT_EQ(sceneName(), "EGGameplayScene");
    EXPECT_EQ(clicks(), 1);
}

}  // namespace
