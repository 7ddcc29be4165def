// A window resized while a level plays, through the real program's `resize`: the
// level is not built again, the view shows all of what it laid out, and its pause
// button still takes a tap at its design point in each new shape.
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

TEST(ResizeFlow, ALevelResizedFrom4By3To21By9AndBackShowsAllOfItselfAndPauses) {
    // The pause tab hangs from the top edge, its sign at design (226, 305) in a level
    // laid out at 4:3.
    HeadlessRun run = testsupport::runHeadless(
        "frame 800 600\nset bool app_installed true\nstart\nwait 8\n"
        "tap 240 239\nwait 2\ntap 240 238\nwait 1\n"  // into a normal level
        "resize 2520 1080\nview\nwait 0.5\ntap 226 305\ndump\n"
        "back\nwait 0.5\nresize 800 600\nview\ntap 226 305\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(testsupport::sceneNames(run.events),
              (std::vector<std::string>{"SplashScreen", "MainMenuScreen", "DifficultySelect",
                                        "GameplayScene"}));
    std::vector<const JsonValue*> views = testsupport::eventsOf(run.events, "view");
    ASSERT_EQ(views.size(), 2u);
    struct Shape {
        double width, height;
    };
    const Shape shapes[] = {{2520, 1080}, {800, 600}};
    for (size_t i = 0; i < views.size(); ++i) {
        const JsonValue& v = (*views[i])["view"];
        EXPECT_EQ(v["pixels"][size_t(0)].number, shapes[i].width);
        EXPECT_EQ(v["pixels"][size_t(1)].number, shapes[i].height);
        // All of the 480 x 320 the level laid out in stays on screen.
        double ox = v["origin"][size_t(0)].number, oy = v["origin"][size_t(1)].number;
        EXPECT_LE(ox, 1e-3) << shapes[i].width;
        EXPECT_LE(oy, 1e-3) << shapes[i].width;
        EXPECT_GE(ox + v["visible"][size_t(0)].number, 480 - 1e-3) << shapes[i].width;
        EXPECT_GE(oy + v["visible"][size_t(1)].number, 320 - 1e-3) << shapes[i].width;
    }
    std::vector<const JsonValue*> trees = testsupport::eventsOf(run.events, "tree");
    ASSERT_EQ(trees.size(), 2u);
    EXPECT_TRUE(overlayShown(*trees[0])) << "the pause tap missed at 21:9";
    EXPECT_TRUE(overlayShown(*trees[1])) << "the pause tap missed back at 4:3";
}

}  // namespace
