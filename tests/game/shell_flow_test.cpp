// End to end through the headless runner: a first launch walked through every
// shell screen, with button positions read from tree dumps.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/GrowingScript.h"
#include "support/TraceTools.h"

namespace {

using testsupport::JsonValue;

class ShellFlow : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ShellFlow, FirstLaunchWalksEveryShellScreen) {
    auto [w, h] = GetParam();
    std::ostringstream head;
    head << "frame " << w << " " << h << "\nstart\nwait 6\n";
    testsupport::GrowingScript walk(head.str());

    // The terms touch areas draw nothing: take the accept area's corner, which lies in
    // no earlier area of the menu.
    JsonValue terms = walk.dump();
    std::vector<const JsonValue*> areas;
    testsupport::collectNodes(
        terms, [](const JsonValue& n) { return n["type"].str == "menu-item"; }, areas);
    ASSERT_EQ(areas.size(), 3u);
    const JsonValue& accept = (*areas[1])["box"];
    walk.tapAt(accept[0].number + 5, accept[1].number + 5, 2.1);

    struct Step {
        const char* target;  // image or text
        double wait;
        const char* what;
    };
    const std::vector<Step> steps = {
        {"bh_menu_about.png", 0.4, "main menu: about"}, {"HighScore", 0.5, "about: high scores"},
        {"btn_back_up.png", 0.4, "high scores: back"},  {"HowToPlay", 0.2, "about: how to play"},
        {"btn_back_up.png", 0.4, "how to play: back"},  {"btn_back_up.png", 2.1, "about: back"},
        {"bh_menu_start.png", 0.2, "main menu: start"},
    };
    for (const Step& s : steps) ASSERT_TRUE(walk.tapShown(s.target, s.wait)) << s.what;

    testsupport::HeadlessRun run = walk.run();
    EXPECT_EQ(testsupport::sceneNames(run.events),
              (std::vector<std::string>{"SplashScreen", "Tos", "MainMenuScreen", "About",
                                        "HighScores", "About", "HowToPlay", "About",
                                        "MainMenuScreen", "DifficultySelect"}));
}

INSTANTIATE_TEST_SUITE_P(Frames, ShellFlow,
                         ::testing::Values(std::make_pair(960, 640), std::make_pair(1920, 1080)),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
