// A window that takes a new shape (the page turned or resized): a screen that is
// only shown is built again in the new frame, its music going on; a level keeps
// its frame, and the screen after it takes the new one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Navigation.h"
#include "engine/View.h"
#include "gameplay_fixture.h"
#include "ui/Layout.h"

namespace {

using Strings = std::vector<std::string>;
using testsupport::JsonValue;

class Relayout : public gameplaytest::GameplayFixture {
protected:
    eng::Size frameSize() { return stage().view()->frameSize(); }
};

TEST_F(Relayout, AShownScreenIsBuiltAgainInTheNewFrameWithItsMusicGoingOn) {
    setFrame(960, 640);
    nav::toMainMenu();
    runFrames(1);
    ASSERT_EQ(sceneName(), "MainMenuScreen");
    ASSERT_EQ(music(), Strings{"Title.mp3"});
    clearTrace();

    nav::relayout({800, 600});
    runFrames(1);
    EXPECT_EQ(testsupport::sceneNames(events()), Strings{"MainMenuScreen"});
    EXPECT_EQ(frameSize().width, 800);
    EXPECT_EQ(frameSize().height, 600);
    EXPECT_TRUE(music().empty()) << "the menu's music goes on";
    // The screen is 4:3 now: the menu lays out as at 3:2, backdrop above and below.
    wait(2.0);
    JsonValue board = tree();
    EXPECT_NEAR(screenRect().size.width / screenRect().size.height, 4.0 / 3.0, 1e-3);
    EXPECT_NEAR(visW() / visH(), 3.0 / 2.0, 1e-3);
    EXPECT_EQ(testsupport::shownNodes(board, "bh_menu_start.png").size(), 1u);
}

TEST_F(Relayout, ALevelKeepsItsFrameAndTheScreenAfterItTakesTheNewOne) {
    setFrame(960, 640);
    prepareLevel(gameplaytest::Level{});
    nav::toCafeLevel();
    runFrames(1);
    ASSERT_EQ(sceneName(), "GameplayScene");
    clearTrace();

    nav::relayout({1136, 640});
    runFrames(1);
    EXPECT_TRUE(testsupport::sceneNames(events()).empty()) << "the level is not built again";
    EXPECT_EQ(frameSize().width, 960);

    nav::toMainMenu();
    runFrames(1);
    EXPECT_EQ(sceneName(), "MainMenuScreen");
    EXPECT_EQ(frameSize().width, 1136);
    EXPECT_EQ(frameSize().height, 640);
}

}  // namespace
