// A window that takes a new shape (the page turned or resized): a screen that is
// only shown is built again in the new frame, its music going on; a level stays as laid
// out, whole on the new frame, and the screen after it lays out in the new one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

// The levels' pictures drawn with margins to cover the screen: the shops, the counter,
// the score strip, the minigame's chalkboard and bakery.
bool isBackdrop(const std::string& image) {
    for (const char* b : {"bh_bg_shop", "bg_", "rt_counter.png", "rt_score.png",
                          "rt_chalkboard_blank.png", "cakecatch_bg.png"})
        if (image.rfind(b, 0) == 0) return true;
    return false;
}

eng::Rect boxOf(const JsonValue& b) {
    return eng::Rect(float(b[0].number), float(b[1].number), float(b[2].number),
                     float(b[3].number));
}

// What a level's play reads of the screen, gathered from its tree: where each text and
// button stands, and which edges of the screen its backdrops (with the runs beside
// them) cover from end to end.
struct Drawn {
    std::vector<std::pair<double, double>> placed;  // texts' and buttons' positions
    std::array<bool, 4> covered{};                  // left, right, bottom, top
};

Drawn drawnIn(const JsonValue& scene, const eng::Rect& screen) {
    Drawn d;
    // Of each edge, the stretches along it that a backdrop reaching it covers.
    std::array<std::vector<std::pair<float, float>>, 4> along;
    const float slack = 0.5f;
    for (const JsonValue& n : scene["children"].array) {
        const std::string type = n["type"].str;
        if (type == "label" || type == "menu")
            d.placed.push_back({n["pos"][0].number, n["pos"][1].number});
        if (type != "sprite" || !n["visible"].boolean || !isBackdrop(n["image"].str)) continue;
        eng::Rect r = boxOf(n["box"]);
        float x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
        for (const JsonValue& run : n["children"].array) {
            eng::Rect k = boxOf(run["box"]);
            x0 = std::min(x0, k.minX()), y0 = std::min(y0, k.minY());
            x1 = std::max(x1, k.maxX()), y1 = std::max(y1, k.maxY());
        }
        if (x0 <= screen.minX() + slack) along[0].push_back({y0, y1});
        if (x1 >= screen.maxX() - slack) along[1].push_back({y0, y1});
        if (y0 <= screen.minY() + slack) along[2].push_back({x0, x1});
        if (y1 >= screen.maxY() - slack) along[3].push_back({x0, x1});
    }
    for (size_t edge = 0; edge < 4; ++edge) {
        bool upright = edge < 2;
        float from = upright ? screen.minY() : screen.minX();
        float to = upright ? screen.maxY() : screen.maxX();
        std::sort(along[edge].begin(), along[edge].end());
        for (auto [a, b] : along[edge])
            if (a <= from + slack) from = std::max(from, b);
        d.covered[edge] = from >= to - slack;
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
// the view shows all of the rectangle it laid out in, and its backdrops cover every edge
// of the new screen from end to end as they did the old (past their pictures' margins on
// a 4:3 level turned 21:9, and on a 21:9 one turned 4:3). The screen after it lays out in
// the new frame alone.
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
    ASSERT_EQ(before.covered, (std::array<bool, 4>{true, true, true, true}))
        << "the level as laid out covers the screen";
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
    EXPECT_EQ(after.covered, (std::array<bool, 4>{true, true, true, true}))
        << "an edge of the new screen is not covered from end to end (left, right, bottom, top)";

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
                      Resize{"cafe", nav::toCafeLevel, {2520, 1080}, {1024, 768}},
                      Resize{"cafe", nav::toCafeLevel, {800, 600}, {3440, 1080}, {2520, 1080}},
                      Resize{"cafe", nav::toCafeLevel, {960, 640}, {1920, 1080}},
                      Resize{"minigame", nav::toEGLevel, {800, 600}, {2520, 1080}},
                      Resize{"minigame", nav::toEGLevel, {2560, 1080}, {1024, 768}}));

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
