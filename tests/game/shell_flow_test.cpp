// End to end through the headless runner: a first launch walked through every
// shell screen, with button positions read from tree dumps.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/TraceTools.h"

namespace {

using testsupport::JsonValue;

using NodeTest = std::function<bool(const JsonValue&)>;

NodeTest image(const std::string& file) {
    return [file](const JsonValue& n) { return n["image"].str == file; };
}
NodeTest text(const std::string& t) {
    return [t](const JsonValue& n) { return n.has("text") && n["text"].str == t; };
}

// A script that grows one tap at a time; each tap's position comes from a dump
// of the screen as the script so far leaves it.
class Walk {
public:
    Walk(int w, int h) {
        std::ostringstream s;
        s << "frame " << w << " " << h << "\nstart\nwait 6\n";
        script = s.str();
    }

    // The tree of the running scene at the end of the script so far.
    JsonValue dump() {
        testsupport::HeadlessRun run = testsupport::runHeadless(script + "dump\n");
        EXPECT_EQ(run.exitCode, 0) << run.stderrText;
        return testsupport::lastTree(run.events);
    }

    // Taps the centre of the one shown node passing TEST, then waits SECONDS.
    // False when no shown node passes.
    bool tapShown(const NodeTest& test, double seconds) {
        JsonValue root = dump();
        std::vector<const JsonValue*> found;
        testsupport::collectNodes(
            root, [&](const JsonValue& n) { return n["shown"].boolean && test(n); }, found);
        if (found.size() != 1) return false;
        auto [x, y] = testsupport::boxCentre(*found[0]);
        tapAt(x, y, seconds);
        return true;
    }

    void tapAt(double x, double y, double seconds) {
        std::ostringstream s;
        s << "tap " << x << " " << y << "\nwait " << seconds << "\n";
        script += s.str();
    }

    testsupport::HeadlessRun finish() { return testsupport::runHeadless(script); }

private:
    std::string script;
};

class ShellFlow : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ShellFlow, FirstLaunchWalksEveryShellScreen) {
    auto [w, h] = GetParam();
    Walk walk(w, h);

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
        NodeTest target;
        double wait;
        const char* what;
    };
    const std::vector<Step> steps = {
        {image("bh_menu_about.png"), 0.4, "main menu: about"},
        {text("HighScore"), 0.5, "about: high scores"},
        {image("btn_back_up.png"), 0.4, "high scores: back"},
        {text("HowToPlay"), 0.2, "about: how to play"},
        {image("btn_back_up.png"), 0.4, "how to play: back"},
        {image("btn_back_up.png"), 2.1, "about: back"},
        {image("bh_menu_start.png"), 0.2, "main menu: start"},
    };
    for (const Step& s : steps) ASSERT_TRUE(walk.tapShown(s.target, s.wait)) << s.what;

    testsupport::HeadlessRun run = walk.finish();
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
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
