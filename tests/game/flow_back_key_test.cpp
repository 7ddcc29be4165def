// The back key (Escape on the desktop) through the real program: it presses a
// screen's back button, and pauses and resumes a cafe level as its tab does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TraceTools.h"

namespace {

using testsupport::HeadlessRun;
using testsupport::JsonValue;

bool overlayShown(const JsonValue& tree) {
    for (const JsonValue& child : tree["root"]["children"].array)
        if (child["tag"].number == 23) return true;
    return false;
}

TEST(BackKeyFlow, PressesBackButtonsAndPausesAndResumesALevel) {
    HeadlessRun run = testsupport::runHeadless(
        "set bool app_installed true\nstart\nwait 8\n"
        "tap 240 239\nwait 1\nback\nwait 3\n"         // difficulty screen: back to the menu
        "back\nwait 1\n"                              // the main menu has no back button
        "tap 240 239\nwait 2\ntap 240 238\nwait 1\n"  // into a normal level
        "back\ndump\nwait 1\nback\ndump\n");          // pause, then resume
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(testsupport::sceneNames(run.events),
              (std::vector<std::string>{"SplashScreen", "MainMenuScreen", "DifficultySelect",
                                        "MainMenuScreen", "DifficultySelect", "GameplayScene"}));
    std::vector<const JsonValue*> trees = testsupport::eventsOf(run.events, "tree");
    ASSERT_EQ(trees.size(), 2u);
    EXPECT_TRUE(overlayShown(*trees[0])) << "the back key did not pause the level";
    EXPECT_FALSE(overlayShown(*trees[1])) << "the back key did not resume the level";
}

}  // namespace
