// A minigame level in play: its build, the girl's moves, spawning, the trip of a
// cupcake, catching and missing, lives and combo, and the level's end.
#include <cmath>
#include <random>

#include "cafe/GameEngine.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "minigame_fixture.h"
#include "ui/Layout.h"

namespace minigametest {
namespace {

const JsonValue* firstWith(const std::vector<const JsonValue*>& nodes, int z) {
    for (const JsonValue* n : nodes)
        if (n->operator[]("z").number == z) return n;
    return nullptr;
}

std::vector<const JsonValue*> ofType(const JsonValue& root, const std::string& type) {
    std::vector<const JsonValue*> out;
    for (const JsonValue& n : root["children"].array)
        if (n["type"].str == type) out.push_back(&n);
    return out;
}

// --- build ---------------------------------------------------------------------

TEST_F(MinigameFixture, BuildShowsBeltsGirlDisplayAndHiddenPiecesThenTheBanner) {
    startLevel({.lives = 2});
    JsonValue root = tree();

    // Four belts from the girl's sheet, tilted towards the middle, the right ones mirrored.
    struct BeltRow {
        double x, y, rot;
        bool flip;
    };
    const BeltRow belts[] = {
        {37, 239, 8, false}, {440, 239, -8, true}, {35, 136, 8, false}, {445, 136, -8, true}};
    std::vector<const JsonValue*> shown = testsupport::nodesWithImage(root, "belt_1.png");
    ASSERT_EQ(shown.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const JsonValue& b = *shown[i];
        EXPECT_EQ(b["pos"][0].number, belts[i].x);
        EXPECT_EQ(b["pos"][1].number, belts[i].y);
        EXPECT_EQ(b["rot"].number, belts[i].rot);
        EXPECT_EQ(b["flip"].boolean, belts[i].flip);
        EXPECT_EQ(b["z"].number, 2);
    }
    // Girl at belt 1 with the arm drawn over her; splats and the sparkle hidden.
    JsonValue girl = child("girl_stand.png", 4), arm = child("girl_arm.png", 4);
    EXPECT_EQ(girl["pos"][0].number, 217);
    EXPECT_EQ(arm["pos"][0].number, 167);
    EXPECT_NEAR(arm["box"][2].number, 0.2 * 480, 1e-3);
    EXPECT_EQ(testsupport::shownNodes(root, "cupcakeSplat_straw.png").size(), 0u);
    EXPECT_EQ(testsupport::nodesWithImage(root, "cupcakeSplat_straw.png").size(), 4u);
    EXPECT_FALSE(child("catch_1.png", 8)["visible"].boolean);

    // Captions, digits growing to the right from their corner, and the lives after 0.1 s.
    EXPECT_EQ(testsupport::shownNodes(root, "CUPCAKES:").size(), 1u);
    EXPECT_EQ(testsupport::shownNodes(root, "COMBO:").size(), 1u);
    std::vector<const JsonValue*> digits = ofType(root, "atlas-label");
    ASSERT_EQ(digits.size(), 2u);
    EXPECT_EQ(digits[0]->operator[]("box")[0].number, 150);
    EXPECT_EQ(digits[0]->operator[]("box")[1].number, 270);
    EXPECT_EQ(digits[1]->operator[]("box")[0].number, 290);
    EXPECT_EQ(testsupport::shownNodes(root, "cake_straw.png").size(), 0u);
    wait(0.1);
    EXPECT_EQ(testsupport::shownNodes(tree(), "cake_straw.png").size(), 2u);

    // Four see-through zones over the belts and the pause button.
    int zones = 0;
    for (const JsonValue* m : ofType(root, "menu"))
        if (m->operator[]("z").number == 7) {
            ++zones;
            EXPECT_EQ(m->operator[]("opacity").number, 0);
            EXPECT_EQ(m->operator[]("children")[0]["children"][0]["opacity"].number, 0);
        }
    EXPECT_EQ(zones, 4);
    EXPECT_NE(firstWith(testsupport::nodesWithImage(root, "button_pause_egg.png"), 0), nullptr);

    EXPECT_EQ(minigame::run().eggGoal, 10);
    EXPECT_EQ(music(), std::vector<std::string>{"BH_Background.ogg"});
    std::vector<std::string> ads;
    for (const JsonValue& e : events())
        if (e["ev"].str == "ad") ads.push_back(e["service"].str + " " + e["op"].str);
    EXPECT_EQ(ads,
              (std::vector<std::string>{"AdMob show", "AdMob is-loaded", "MoPub hide-banner"}));
}

// Cells are 5 x 7 on frames wider than 1334 pixels, else 10 x 11; one scale makes
// the ten digits 0.39 of the visible width either way.
// Keeps the quads a node draws.
class Quads final : public eng::Renderer {
public:
    void beginFrame(const eng::View&) override {}
    void drawQuad(const eng::QuadCommand& q) override { quads.push_back(q); }
    void drawText(const eng::TextCommand&) override {}
    void endFrame() override {}
    std::vector<eng::QuadCommand> quads;
};

// The counters' digits come from the sheet of the tier the frame loads, cut into that
// sheet's cells, so every digit is drawn whole on any frame; both counters share one
// scale, 0.39 of the width the screens lay out in, and stay on screen.
TEST_F(MinigameFixture, DigitsAreCutFromTheirTiersSheetOnEveryFrame) {
    struct Row {
        float w, h;
        double cellRatio;  // height over width of a cell: 11 / 10, or 7 / 5 on the large tier
    };
    for (const Row& r :
         {Row{480, 320, 1.1}, Row{960, 640, 1.1}, Row{1334, 750, 1.1}, Row{1360, 768, 1.1},
          Row{1366, 768, 1.1}, Row{1280, 960, 1.4}, Row{1920, 1080, 1.4}, Row{2532, 1170, 1.4},
          Row{2560, 1080, 1.4}, Row{3840, 2160, 1.4}}) {
        SCOPED_TRACE(testing::Message() << r.w << " x " << r.h);
        setFrame(r.w, r.h);
        stage().textures().removeAll();  // a process keeps one tier; this test moves between them
        startLevel({.points = 1234567890});
        std::vector<const eng::AtlasLabel*> labels;
        for (const eng::Node* n : stage().runningScene()->children())
            if (auto* l = dynamic_cast<const eng::AtlasLabel*>(n)) labels.push_back(l);
        ASSERT_EQ(labels.size(), 2u);
        const eng::AtlasLabel* score = labels[0];
        EXPECT_EQ(score->string(), "1234567890");
        Quads drawn;
        score->draw(drawn, score->nodeToWorld());
        ASSERT_EQ(drawn.quads.size(), 10u) << "every digit has its cell in the sheet";
        for (const eng::QuadCommand& q : drawn.quads) {
            ASSERT_TRUE(q.texture && q.texture->valid());
            EXPECT_LE(q.source.maxX(), q.texture->pixelWidth() + 0.5f);
            EXPECT_LE(q.source.maxY(), q.texture->pixelHeight() + 0.5f);
        }
        eng::Rect box = score->boundingBox();
        EXPECT_NEAR(box.size.width, 0.39 * visW(), 1e-3);
        EXPECT_NEAR(box.size.height / (box.size.width / 10), r.cellRatio, 1e-4);
        EXPECT_EQ(labels[1]->scaleX(), score->scaleX());
        // On screen: the digits' row, up to the top of the 16:9 screen (the large cells
        // reach a unit past the glyphs' tops there).
        eng::Rect screen = screenRect();
        for (const eng::AtlasLabel* l : labels) {
            eng::Rect b = l->boundingBox();
            EXPECT_GE(b.minX(), screen.minX());
            EXPECT_LE(b.maxX(), screen.maxX());
            EXPECT_GE(b.minY(), screen.minY());
            EXPECT_LE(b.minY() + b.size.height * 0.75f, screen.maxY());
        }
    }
}

// The spawn gap by level, with the goal set from the increase and the first spawn
// on the first tick of the faster timer, at the run's own 32-bit periods.
TEST_F(MinigameFixture, LevelsOfARunSpawnAtTheirPeriodWithTheirGap) {
    minigame::RunState levels;
    levels.newRun();
    for (int level = 1; level <= 12; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        startLevel({.number = levels.eggLevel,
                    .spawnSpeed = levels.eggSpawnSpeed,
                    .maxEggs = levels.maxEggs,
                    .goalIncrease = levels.eggGoalIncrease});
        EXPECT_EQ(status().minSpawnGap, level <= 4 ? 1.0f : 0.8f);
        EXPECT_EQ(minigame::run().eggGoal, std::min(10 + 5 * (level - 1), 50));
        nextSpawn(1);
        long frames = 1 + untilSpawn();
        EXPECT_EQ(frames, std::lround(levels.eggSpawnSpeed * 60));
        levels.levelUp();
    }
}

// The rule of the asset generator's catch table, played by the real scene on
// every tier with every cupcake: caught only at its own belt, and only after
// it has left the belt.
TEST_F(MinigameFixture, CupcakesLandInTheBasketOnlyAtTheirOwnBeltOnEveryTier) {
    for (auto [w, h] : {std::pair{480.f, 320.f}, {960.f, 640.f}, {1920.f, 1280.f}}) {
        setFrame(w, h);
        for (int belt = 1; belt <= 4; ++belt)
            for (int girl = 1; girl <= 4; ++girl)
                for (int flavour = 1; flavour <= 3; ++flavour) {
                    SCOPED_TRACE(testing::Message() << "tier " << h << " belt " << belt << " girl "
                                                    << girl << " flavour " << flavour);
                    startLevel();
                    tapZone(girl);
                    nextSpawn(belt, flavour);
                    untilSpawn();
                    nextSpawn(belt % 4 + 1);  // the one after a catch
                    long caughtAt = 0;
                    for (long f = 1; f <= 255 && !caughtAt; ++f) {
                        runFrames(1);
                        if (status().caughtThisLevel == 1) caughtAt = f;
                    }
                    if (belt == girl) {
                        EXPECT_GT(caughtAt, 120) << "caught on the belt";
                    } else {
                        EXPECT_EQ(caughtAt, 0);
                        EXPECT_EQ(minigame::run().eggLives, 2);
                    }
                }
    }
}

// --- the girl ------------------------------------------------------------------

TEST_F(MinigameFixture, EachZoneMovesTheGirlInstantlyOnEveryScreenShape) {
    struct Place {
        double armX, armY, girlX, girlY;
        bool flip;
        const char* body;
    };
    const Place places[] = {{167, 186, 217, 203, false, "girl_stand.png"},
                            {316, 186, 267, 203, true, "girl_stand.png"},
                            {167, 85, 216, 103, false, "girl_sit.png"},
                            {313, 85, 264, 103, true, "girl_sit.png"}};
    for (auto [w, h] : {std::pair{960.f, 640.f}, {1024.f, 768.f}, {1920.f, 1080.f}}) {
        setFrame(w, h);
        startLevel();
        for (int belt : {2, 4, 3, 1, 1}) {
            clearTrace();
            tapZone(belt);
            EXPECT_EQ(status().girlBelt, belt) << w << "x" << h;
            const Place& p = places[belt - 1];
            JsonValue arm = child("girl_arm.png", 4), girl = child(p.body, 4);
            EXPECT_EQ(arm["pos"][0].number, p.armX);
            EXPECT_EQ(arm["pos"][1].number, p.armY);
            EXPECT_EQ(girl["pos"][0].number, p.girlX);
            EXPECT_EQ(girl["pos"][1].number, p.girlY);
            EXPECT_EQ(arm["flip"].boolean, p.flip);
            EXPECT_EQ(girl["flip"].boolean, p.flip);
            // Also at the belt she already stands at.
            EXPECT_EQ(effects(), std::vector<std::string>{"BH_girl_change_position.mp3"});
        }
    }
}

// What the how-to picture and the README tell a player: a tap moves the girl only on
// the band along a belt; the corners, the top strip, the bottom edge and the middle
// of the screen answer nothing.
TEST_F(MinigameFixture, OnlyTheBandsAlongTheBeltsMoveTheGirl) {
    struct Probe {
        double x, y;
        int belt;  // 0: no belt answers
    };
    const Probe probes[] = {
        {100, 230, 1}, {440, 280, 2}, {150, 72, 3},  {470, 110, 4},  // on the bands
        {150, 62, 0},  {470, 100, 0}, {400, 290, 0},                 // just off them
        {5, 5, 0},     {475, 5, 0},   {5, 315, 0},   {475, 315, 0},  // corners
        {240, 310, 0}, {240, 160, 0}, {240, 250, 0}, {400, 30, 0},   // top, middle, bottom
    };
    setFrame(960, 640);
    startLevel();
    for (const Probe& p : probes) {
        tapZone(p.belt == 1 ? 2 : 1);
        int before = status().girlBelt;
        clearTrace();
        tap(p.x, p.y);
        EXPECT_EQ(status().girlBelt, p.belt ? p.belt : before) << p.x << ", " << p.y;
        EXPECT_EQ(effects().size(), p.belt ? 1u : 0u) << p.x << ", " << p.y;
    }
}

// --- spawning ------------------------------------------------------------------

TEST_F(MinigameFixture, FirstCupcakeComesOnTheFirstSpawnTickAndLevelOneKeepsOneAtATime) {
    startLevel();
    nextSpawn(2);
    runFrames(118);  // the level's first frame ran in startLevel: this is frame 119
    EXPECT_TRUE(cupcakes().empty());
    runFrames(1);  // frame 120: 2.0 s
    ASSERT_EQ(cupcakes().size(), 1u);
    // Both spawn timers tick while it travels; neither may add a second.
    for (int i = 0; i < 250; ++i) {
        runFrames(1);
        ASSERT_LE(cupcakes().size(), 1u);
    }
    EXPECT_EQ(scripted.drawn, 3);
}

// The belt draw is repeated until it differs from the last spawn's belt.
TEST_F(MinigameFixture, SpawnsNeverRepeatABeltButTheFirstAfterARestartMay) {
    startLevel({.number = 4, .spawnSpeed = 1.7f, .maxEggs = 4});
    tapZone(4);
    // Spent draw, belt 1, flavour; then spent, belt 1 twice (refused), belt 2, flavour.
    scripted.push({0, 0, 0});
    untilSpawn();
    scripted.push({0, 4, 8, 1, 1});
    untilSpawn();
    EXPECT_EQ(status().lastSpawnBelt, 2);
    EXPECT_EQ(scripted.left(), 0u);

    // After the miss of belt 1 the next spawn may take belt 1 at the first draw.
    startLevel();
    tapZone(4);
    nextSpawn(1);
    untilSpawn();
    wait(4.25 + 2.0);
    nextSpawn(1);
    int before = scripted.drawn;
    untilSpawn();
    EXPECT_EQ(scripted.drawn - before, 3);
    EXPECT_EQ(status().lastSpawnBelt, 1);
}

// Two minutes of a fast level on a seeded generator: spawns in a row never share
// a belt, except the first after each restart, which starts afresh.
TEST_F(MinigameFixture, SeededSpawnsInARowAlwaysChangeBelt) {
    startLevel({.number = 10, .spawnSpeed = 1.1f, .maxEggs = 4, .lives = 1000});
    std::mt19937 gen(7);
    for (int i = 0; i < 20000; ++i) scripted.push({static_cast<int>(gen() % 100000)});
    int last = 0, spawns = 0, restarts = 0, drawn = scripted.drawn;
    bool waiting = false;
    for (int f = 0; f < 120 * 60; ++f) {
        runFrames(1);
        minigame::LevelState s = status();
        if (waiting && !s.waitingAfterMiss) {
            last = 0;
            ++restarts;
        }
        waiting = s.waitingAfterMiss;
        if (scripted.drawn == drawn) continue;
        drawn = scripted.drawn;
        ASSERT_NE(s.lastSpawnBelt, last) << "spawn " << spawns;
        last = s.lastSpawnBelt;
        ++spawns;
    }
    EXPECT_GT(spawns, 40);
    EXPECT_GT(restarts, 3);
}

TEST_F(MinigameFixture, TagsGiveBeltFlavourPictureAndStartPoint) {
    const char* pictures[] = {"cake_straw.png", "cake_blue.png", "cake_choco.png"};
    const double starts[4][2] = {{0, 341}, {480, 341}, {0, 220}, {480, 220}};
    for (int belt = 1; belt <= 4; ++belt)
        for (int flavour = 1; flavour <= 3; ++flavour) {
            startLevel();
            nextSpawn(belt, flavour);
            untilSpawn();
            std::vector<JsonValue> c = cupcakes();
            ASSERT_EQ(c.size(), 1u);
            EXPECT_EQ(c[0]["tag"].number, 3 * (belt - 1) + flavour);
            EXPECT_EQ(c[0]["image"].str, pictures[flavour - 1]);
            EXPECT_EQ(c[0]["pos"][0].number, starts[belt - 1][0]);
            EXPECT_EQ(c[0]["pos"][1].number, starts[belt - 1][1]);
            EXPECT_NEAR(c[0]["box"][2].number, 0.12 * 480, 1e-3);
        }
}

// --- the trip ------------------------------------------------------------------

TEST_F(MinigameFixture, AnUncaughtCupcakeIsMissedExactly425SecondsAfterItsSpawn) {
    startLevel();
    tapZone(4);
    nextSpawn(1, 3);
    untilSpawn();
    clearTrace();
    runFrames(254);
    EXPECT_EQ(cupcakes().size(), 1u);
    EXPECT_EQ(count(effects(), "BH_splat.m4a"), 0);
    runFrames(1);
    EXPECT_TRUE(cupcakes().empty());
    EXPECT_EQ(effects(), std::vector<std::string>{"BH_splat.m4a"});
    JsonValue splat = child("cupcakeSplat_choco.png", 3);
    EXPECT_TRUE(splat["visible"].boolean);
    EXPECT_EQ(splat["pos"][0].number, 180);
    EXPECT_EQ(splat["pos"][1].number, 175);
    EXPECT_EQ(minigame::run().eggLives, 2);
    EXPECT_TRUE(status().waitingAfterMiss);
}

TEST_F(MinigameFixture, ACaughtCupcakeLeavesWithItsTripAndIsNeverMissed) {
    startLevel({.points = 4});
    tapZone(3);
    nextSpawn(3, 2);
    untilSpawn();
    clearTrace();
    nextSpawn(1);  // the next one comes after the catch
    runFrames(400);
    EXPECT_EQ(effects(), std::vector<std::string>{"BH_land_in_basket.mp3"});
    EXPECT_EQ(status().caughtThisLevel, 1);
    EXPECT_EQ(minigame::run().eggPoints, 5);
    EXPECT_EQ(minigame::run().eggLives, 3);
    EXPECT_EQ(testsupport::shownNodes(tree(), "5").size(), 1u);  // the score digits
    EXPECT_FALSE(status().waitingAfterMiss);
}

// The level's own counters, beside the score and combo in their digits: its number,
// and its catches over its goal, counted as cupcakes land.
TEST_F(MinigameFixture, TheCountersReadTheLevelAndItsGoal) {
    startLevel({.number = 3, .goalIncrease = 6, .points = 20});
    auto read = [this] {
        JsonValue root = tree();
        std::vector<const JsonValue*> found;
        testsupport::collectNodes(
            root, [](const JsonValue& n) { return n["class"].str == "EGLevelCounters"; }, found);
        std::vector<std::string> out;
        if (found.size() != 1) return out;
        for (const JsonValue& c : (*found[0])["children"].array)
            if (c["shown"].boolean) out.push_back(c["text"].str);
        return out;
    };
    EXPECT_EQ(read(), (std::vector<std::string>{"3", "0", "16", "LEVEL", "/"}));
    catchInTurn(2);
    EXPECT_EQ(read(), (std::vector<std::string>{"3", "2", "16", "LEVEL", "/"}));
    EXPECT_EQ(scoreAndComboShowing("22"), 1) << "the run's score counts on";
}

}  // namespace
}  // namespace minigametest
