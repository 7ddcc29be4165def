// A cafe run end to end: the level's layout at two screen sizes, and the ad
// schedule over wins, quits, new runs and a lost level.
#include <gtest/gtest.h>

#include <cmath>

#include "cafe/GameEngine.h"
#include "cafe/RunState.h"
#include "support/GrowingScript.h"
#include "support/StageFixture.h"
#include "support/TraceTools.h"

namespace {

using testsupport::JsonValue;

// A saved level-2 run whose score is far past every goal, so each level is won
// on its first goal check.
const char* kWinningSave =
    "set int app_installed 1\n"
    "set int levelSave 2\nset int lvlTypeSave 1\nset int scoreSave 100000\n"
    "set int goalSave 0\nset int increaseSave 0\nset float spawnSave 3\n"
    "set float patienceSave 7\nset float movementSave 5\nset bool difficultySave false\n";

// Ad and music events as short words, e.g. "AdMob show home", "stop-music".
std::vector<std::string> adWords(const std::vector<JsonValue>& events) {
    std::vector<std::string> out;
    for (const JsonValue& e : events) {
        if (e["ev"].str == "ad")
            out.push_back(e["service"].str + " " + e["op"].str +
                          (e["name"].str.empty() ? "" : " " + e["name"].str));
        else if (e["ev"].str == "audio" && e["op"].str == "stop-music")
            out.push_back("stop-music");
        else if (e["ev"].str == "scene")
            out.push_back("scene " + e["name"].str);
    }
    return out;
}

TEST(CafeRun, LevelLayoutFollowsTheVisibleRectangleAtEverySize) {
    struct Screen {
        int w, h;
        float orgX, orgY, visW, visH;
    };
    for (const Screen& s :
         {Screen{960, 640, 0, 0, 480, 320}, Screen{1920, 1080, 0, 25, 480, 270}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        // Through the menus: start, then normal; the level enters on the frame after the tap.
        testsupport::GrowingScript walk("frame " + std::to_string(s.w) + " " + std::to_string(s.h) +
                                        "\nset int app_installed 1\nstart\nwait 8\n");
        ASSERT_TRUE(walk.tapShown("bh_menu_start.png", 1));
        ASSERT_TRUE(walk.tapShown("bh_menu_normal.png", 0));
        testsupport::HeadlessRun level = walk.run("frames 1\ndump\n");
        std::vector<std::string> scenes = testsupport::sceneNames(level.events);
        ASSERT_EQ(scenes.back(), "GameplayScene");

        bool music = false;
        for (const JsonValue& e : level.events)
            if (e["ev"].str == "audio" && e["op"].str == "music" && e["file"].str == "Ingame.ogg")
                music = e["loop"].boolean;
        EXPECT_TRUE(music) << "the cafe music starts, looping";

        const JsonValue& root = testsupport::lastTree(level.events);
        // Picture, centre as fractions of the visible rectangle, width as a fraction of visW.
        struct Piece {
            const char* image;
            float fx, fy, width;
        };
        for (const Piece& p :
             {Piece{"bh_bg_shop1.png", 0.5f, 0.78f, 1.0f}, Piece{"rt_score.png", 0.5f, 0.95f, 1.0f},
              Piece{"machine_left.png", 0.71f, 0.381f, 0.1f},
              Piece{"milkcan.png", 0.7f, 0.19f, 0.09f},
              Piece{"cups_stack.png", 0.88f, 0.35f, 0.08f},
              Piece{"rt_trash.png", 0.1f, 0.03f, 0.24f}}) {
            auto nodes = testsupport::nodesWithImage(root, p.image);
            ASSERT_FALSE(nodes.empty()) << p.image;
            auto [cx, cy] = testsupport::boxCentre(*nodes[0]);
            EXPECT_NEAR(cx, s.orgX + p.fx * s.visW, 0.5) << p.image;
            EXPECT_NEAR(cy, s.orgY + p.fy * s.visH, 0.5) << p.image;
            EXPECT_NEAR((*nodes[0])["box"][2].number, p.width * s.visW, 0.5) << p.image;
        }
        // The counter keeps its proportions: 1.11 of the width by 0.57 of the design's height,
        // its top edge where 0.57 of visH round 0.28 of it would put it.
        auto counter = testsupport::nodesWithImage(root, "rt_counter.png");
        ASSERT_FALSE(counter.empty());
        const JsonValue& box = (*counter[0])["box"];
        EXPECT_NEAR(box[2].number, 1.11 * s.visW, 0.5);
        EXPECT_NEAR(box[3].number, 0.57 * 320, 0.5);
        EXPECT_NEAR(box[1].number + box[3].number, s.orgY + (0.28 + 0.57 / 2) * s.visH, 0.5);
        for (const char* text : {"30", "0", "1x", "1", "180.0"})
            EXPECT_FALSE(testsupport::nodesWithText(root, text).empty()) << text;
        for (const char* absent : {"bh_shelf_cupcake.png", "whip_bottle.png", "pitcher_red.png"})
            EXPECT_TRUE(testsupport::nodesWithImage(root, absent).empty()) << absent;
    }
}

TEST(CafeRun, OnlyTheThirdWinShowsAFullScreenAdAfterTheBannersGo) {
    testsupport::HeadlessRun run = testsupport::runHeadless(
        std::string(kWinningSave) + "start\nwait 8\ntap 240 239\nwait 1\ntap 240 129\nwait 14\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::vector<std::string> words = adWords(run.events);
    // From the first level on: every level shows the AdMob banner (loaded, so the
    // MoPub one hides); the third win alone removes both and shows "gameover".
    std::vector<std::string> level = {"AdMob show home", "AdMob is-loaded home",
                                      "MoPub hide-banner", "scene GameplayScene"};
    std::vector<std::string> want;
    for (int i = 0; i < 3; ++i) {
        want.insert(want.end(), level.begin(), level.end());
        if (i == 2)
            for (const char* w :
                 {"stop-music", "MoPub hide-banner", "AdMob hide home", "AdColony status video",
                  "AdMob is-loaded gameover", "AdMob show gameover"})
                want.push_back(w);
        want.push_back("scene ResultsScreen");
    }
    auto first = std::find(words.begin(), words.end(), "AdMob show home");
    ASSERT_NE(first, words.end());
    std::vector<std::string> got(first,
                                 std::min(words.end(), first + static_cast<long>(want.size())));
    EXPECT_EQ(got, want);
}

TEST(CafeRun, VideoWinsOverTheLoadedFullScreenUnitAndMoPubIsTheLastResort) {
    struct Case {
        const char* setup;
        const char* shown;
        const char* notShown[2];
    };
    for (const Case& c : {Case{"ad-zone-status video 1\n",
                               "AdColony show video",
                               {"AdMob show gameover", "MoPub show-fullscreen"}},
                          Case{"ad-loaded gameover 0\n",
                               "MoPub show-fullscreen",
                               {"AdMob show gameover", "AdColony show video"}}}) {
        testsupport::HeadlessRun run =
            testsupport::runHeadless(std::string(kWinningSave) + c.setup +
                                     "start\nwait 8\ntap 240 239\nwait 1\ntap 240 129\nwait 14\n");
        std::vector<std::string> words = adWords(run.events);
        EXPECT_EQ(std::count(words.begin(), words.end(), c.shown), 1) << c.setup;
        for (const char* n : c.notShown)
            EXPECT_EQ(std::count(words.begin(), words.end(), n), 0) << n;
    }
}

class CafeRunInProcess : public testsupport::StageFixture {
protected:
    // Starts a normal run, makes its goal reached and lets the level end.
    void winALevel() {
        GameEngine::sharedEngine()->start();
        runFrames(1);
        cafe::run().score = cafe::run().goalScore;
        wait(0.2);
        ASSERT_EQ(testsupport::sceneNames(events()).back(), "ResultsScreen");
    }
    int fullScreenAds() const {
        int n = 0;
        for (const JsonValue& e : events())
            if (e["ev"].str == "ad" && (e["op"].str == "show-fullscreen" ||
                                        (e["op"].str == "show" && e["name"].str != "home")))
                ++n;
        return n;
    }
};

TEST_F(CafeRunInProcess, WinCountRunsOnAcrossQuittingAndNewRuns) {
    // The count is process-wide and never reset: earlier tests may have won levels too.
    int before = GameEngine::GAME_LEVEL_UP;
    int expected = 0;
    for (int round = 0; round < 4; ++round) {
        winALevel();
        if ((before + round + 1) % 3 == 0) ++expected;
        EXPECT_EQ(fullScreenAds(), expected) << "win " << before + round + 1;
        // Quit the next level from its pause overlay and start a new run.
        GameEngine::sharedEngine()->start();
        runFrames(1);
        tap(240, 315);  // pause
        tapShown("SAVE & QUIT");
        runFrames(1);
        ASSERT_EQ(testsupport::sceneNames(events()).back(), "MainMenuScreen");
    }
    EXPECT_EQ(GameEngine::GAME_LEVEL_UP, before + 4);
}

TEST_F(CafeRunInProcess, LostLevelRemovesTheBannersButShowsNoAdAndKeepsTheCount) {
    int before = GameEngine::GAME_LEVEL_UP;
    GameEngine::sharedEngine()->start();
    runFrames(1);
    clearTrace();
    wait(180.5);
    std::vector<std::string> words = adWords(events());
    std::vector<std::string> want = {"stop-music", "MoPub hide-banner", "AdMob hide home",
                                     "scene GameOver"};
    EXPECT_EQ(words, want);
    EXPECT_EQ(fullScreenAds(), 0);
    EXPECT_EQ(GameEngine::GAME_LEVEL_UP, before);
}

}  // namespace
