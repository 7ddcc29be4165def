// A window that takes a new shape (the page turned or resized): a screen that is
// only shown is built again in the new frame, its music going on; a level stays as laid
// out, whole on the new frame, and the screen after it lays out in the new one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/Navigation.h"
#include "engine/View.h"
#include "gameplay_fixture.h"
#include "minigame/EGRunState.h"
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

// What a level's play reads of the screen, gathered from its tree: where each text and
// button stands, and where the backdrops that reach across the screen (with the runs
// beside them) begin and end.
struct Drawn {
    std::vector<std::pair<double, double>> placed;  // texts' and buttons' positions
    std::vector<std::pair<double, double>> spans;   // each backdrop's left and right end
};

Drawn drawnIn(const JsonValue& scene, const eng::Rect& screen) {
    Drawn d;
    for (const JsonValue& n : scene["children"].array) {
        const std::string type = n["type"].str;
        if (type == "label" || type == "menu")
            d.placed.push_back({n["pos"][0].number, n["pos"][1].number});
        if (type != "sprite" || !n["visible"].boolean) continue;
        double left = n["box"][0].number, right = left + n["box"][2].number;
        for (const JsonValue& run : n["children"].array) {
            left = std::min(left, run["box"][0].number);
            right = std::max(right, run["box"][0].number + run["box"][2].number);
        }
        if (left <= screen.minX() + 0.5 && right >= screen.maxX() - 0.5)
            d.spans.push_back({left, right});
    }
    return d;
}

struct Resize {
    const char* level;
    void (*open)();
    eng::Size from, to;
    eng::Size first{};  // a size the window took before TO, if any
};

void PrintTo(const Resize& r, std::ostream* os) {
    *os << r.level << " " << r.from.width << "x" << r.from.height << " to ";
    if (r.first.width > 0) *os << r.first.width << "x" << r.first.height << " to ";
    *os << r.to.width << "x" << r.to.height;
}

class LevelResize : public Relayout, public ::testing::WithParamInterface<Resize> {};

// A level cannot be built again: on a new frame it keeps every node at its design point,
// the view shows all of the rectangle it laid out in, and the backdrops that reached
// across the old screen reach across the new one (past their pictures' margins on a
// 4:3 level turned 21:9). The screen after it lays out in the new frame alone.
TEST_P(LevelResize, KeepsItsLayoutWholeAndCoversTheNewScreen) {
    const Resize& c = GetParam();
    setFrame(c.from.width, c.from.height);
    prepareLevel(gameplaytest::Level{});
    minigame::run().newRun();
    c.open();
    runFrames(1);
    const std::string level = sceneName();
    eng::Rect laidOut(orgX(), orgY(), visW(), visH());
    Drawn before = drawnIn(tree(), screenRect());
    ASSERT_GE(before.spans.size(), 1u);
    clearTrace();

    if (c.first.width > 0) {
        nav::relayout(c.first);
        runFrames(1);
    }
    nav::relayout(c.to);
    runFrames(1);
    EXPECT_TRUE(testsupport::sceneNames(events()).empty()) << "the level is not built again";
    EXPECT_EQ(frameSize().width, c.to.width);
    EXPECT_EQ(frameSize().height, c.to.height);
    eng::Rect screen = screenRect();
    EXPECT_NEAR(screen.size.width / screen.size.height, c.to.width / c.to.height, 1e-3);
    EXPECT_TRUE(screen.minX() <= laidOut.minX() + 1e-3 && screen.maxX() >= laidOut.maxX() - 1e-3 &&
                screen.minY() <= laidOut.minY() + 1e-3 && screen.maxY() >= laidOut.maxY() - 1e-3)
        << "the level's rectangle is cut";
    EXPECT_NEAR(visW(), laidOut.size.width, 1e-3) << "the level still reads its own rectangle";
    EXPECT_NEAR(visH(), laidOut.size.height, 1e-3);
    Drawn after = drawnIn(tree(), screen);
    EXPECT_EQ(after.placed, before.placed) << "texts and buttons keep their design points";
    EXPECT_EQ(after.spans.size(), before.spans.size()) << "a backdrop no longer covers";

    nav::toMainMenu();
    runFrames(1);
    EXPECT_EQ(sceneName(), "MainMenuScreen");
    EXPECT_EQ(frameSize().width, c.to.width);
    EXPECT_EQ(stage().view()->keptSize(), (eng::Size{})) << "the next screen lays out afresh";
    ASSERT_NE(level, "MainMenuScreen");
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LevelResize,
    ::testing::Values(Resize{"cafe", nav::toCafeLevel, {800, 600}, {2520, 1080}},
                      Resize{"cafe", nav::toCafeLevel, {2520, 1080}, {800, 600}},
                      Resize{"cafe", nav::toCafeLevel, {800, 600}, {3440, 1080}, {2520, 1080}},
                      Resize{"cafe", nav::toCafeLevel, {960, 640}, {1920, 1080}},
                      Resize{"minigame", nav::toEGLevel, {800, 600}, {2520, 1080}},
                      Resize{"minigame", nav::toEGLevel, {1920, 1080}, {800, 600}}));

// A level paused under its shade: the shade covers the new screen, and the board and
// buttons on it stay where they were on the screen.
TEST_F(Relayout, APausedLevelsShadeCoversTheNewScreenAndItsBoardStays) {
    setFrame(800, 600);
    prepareLevel(gameplaytest::Level{});
    nav::toCafeLevel();
    runFrames(1);
    stage().queueBack();
    runFrames(1);
    ASSERT_TRUE(stage().isPaused());
    auto shadeOf = [](const JsonValue& scene) -> const JsonValue* {
        for (const JsonValue& n : scene["children"].array)
            if (n["type"].str == "color-layer") return &n;
        return nullptr;
    };
    JsonValue pausedTree = tree();
    const JsonValue* shade = shadeOf(pausedTree);
    ASSERT_NE(shade, nullptr);
    std::vector<std::pair<double, double>> onIt;
    for (const JsonValue& n : (*shade)["children"].array) onIt.push_back(testsupport::boxCentre(n));

    nav::relayout({2520, 1080});
    JsonValue resized = tree();
    shade = shadeOf(resized);
    ASSERT_NE(shade, nullptr);
    eng::Rect screen = screenRect();
    const JsonValue& box = (*shade)["box"];
    EXPECT_NEAR(box[0].number, screen.minX(), 1e-3);
    EXPECT_NEAR(box[1].number, screen.minY(), 1e-3);
    EXPECT_NEAR(box[2].number, screen.size.width, 1e-3);
    EXPECT_NEAR(box[3].number, screen.size.height, 1e-3);
    std::vector<std::pair<double, double>> stays;
    for (const JsonValue& n : (*shade)["children"].array)
        stays.push_back(testsupport::boxCentre(n));
    ASSERT_EQ(stays.size(), onIt.size());
    for (size_t i = 0; i < stays.size(); ++i) {
        EXPECT_NEAR(stays[i].first, onIt[i].first, 1e-3);
        EXPECT_NEAR(stays[i].second, onIt[i].second, 1e-3);
    }
}

}  // namespace
