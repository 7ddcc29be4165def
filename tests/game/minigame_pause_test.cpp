// Pausing a minigame level freezes everything timed in it; resume goes on from
// the same point, and quit leaves the run as it was saved.
#include "minigame_fixture.h"

namespace minigametest {
namespace {

class MinigamePause : public MinigameFixture {
protected:
    // A tap runs two frames; the level runs in the first of a pause tap and in the
    // second of a resume tap.
    void pause() { tapShown("button_pause_egg.png"); }
    void resume() { tapShown("button_resume.png"); }
    // Runs COUNT frames and returns how many of them the engine was running in.
    long runCounting(long count) {
        long running = 0;
        for (long i = 0; i < count; ++i) {
            runFrames(1);
            running += !stage().isPaused();
        }
        return running;
    }
    int overlays() const {
        JsonValue root = tree();
        int n = 0;
        for (const JsonValue& c : root["children"].array) n += c["tag"].number == 23;
        return n;
    }
    // The frame each belt shows.
    std::vector<std::string> beltFrames() const {
        JsonValue root = tree();
        std::vector<std::string> out;
        for (const JsonValue& c : root["children"].array)
            if (c["z"].number == 2 && c["rot"].number != 0) out.push_back(c["image"].str);
        return out;
    }
};

TEST_F(MinigamePause, PauseFreezesTheTripBeltsAndSpawnTimersAndResumeGoesOnExactly) {
    startLevel({.number = 2, .spawnSpeed = 1.9f, .maxEggs = 2});
    tapZone(4);
    nextSpawn(1);
    untilSpawn();
    long travelled = runCounting(100);
    pause();
    travelled += 1;
    EXPECT_TRUE(stage().isPaused());
    JsonValue before = cupcakes()[0];
    std::vector<std::string> belts = beltFrames();
    ASSERT_EQ(belts.size(), 4u);
    minigame::LevelState counters = status();
    int drawn = scripted.drawn;
    clearTrace();

    // Long enough for a second cupcake many times over, and not a whole number of
    // belt cycles.
    EXPECT_EQ(runCounting(605), 0);
    EXPECT_EQ(scripted.drawn, drawn);
    JsonValue now = cupcakes()[0];
    EXPECT_EQ(now["pos"][0].number, before["pos"][0].number);
    EXPECT_EQ(now["pos"][1].number, before["pos"][1].number);
    EXPECT_EQ(status().sinceLastSpawn, counters.sinceLastSpawn);
    EXPECT_EQ(beltFrames(), belts);

    // Zone taps do nothing at all; a second pause only clicks.
    for (int belt = 1; belt <= 4; ++belt) tapZone(belt);
    EXPECT_EQ(status().girlBelt, 4);
    pause();
    EXPECT_EQ(overlays(), 1);
    EXPECT_EQ(effects(), std::vector<std::string>{"click_button.mp3"});

    size_t childrenPaused = tree()["children"].array.size();
    resume();
    travelled += 1;
    EXPECT_FALSE(stage().isPaused());
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(tree()["children"].array.size(), childrenPaused - 1);
    // The trip ends 255 running frames after its spawn, the pause not counted.
    nextSpawn(2);
    while (travelled < 254) travelled += runCounting(1);
    EXPECT_FALSE(status().waitingAfterMiss);
    runCounting(1);
    EXPECT_TRUE(status().waitingAfterMiss);
}

TEST_F(MinigamePause, PauseStopsTheWaitAfterAMiss) {
    startLevel({.lives = 1});
    tapZone(4);
    nextSpawn(1);
    untilSpawn();
    runFrames(255);
    ASSERT_TRUE(status().waitingAfterMiss);
    long waited = runCounting(60);
    pause();
    waited += 1;
    EXPECT_EQ(runCounting(300), 0);
    EXPECT_EQ(sceneName(), "EGGameplayScene");
    EXPECT_TRUE(child("cupcakeSplat_straw.png", 3)["visible"].boolean);
    resume();
    waited += 1;
    while (waited < 119) waited += runCounting(1);
    EXPECT_TRUE(child("cupcakeSplat_straw.png", 3)["visible"].boolean);
    runFrames(2);
    EXPECT_EQ(sceneName(), "EGGameOver");
}

// The overlay covers the visible rectangle; its board and buttons sit in its own space.
TEST_F(MinigamePause, OverlayLayoutFollowsTheVisibleOrigin) {
    struct Row {
        float w, h;
        double boardY, buttonsY;
    };
    for (const Row& r : {Row{960, 640, 160, 143}, Row{1920, 1080, 185, 168}}) {
        setFrame(r.w, r.h);
        startLevel();
        pause();
        JsonValue root = tree();
        const JsonValue* overlay = nullptr;
        for (const JsonValue& c : root["children"].array)
            if (c["tag"].number == 23) overlay = &c;
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ((*overlay)["z"].number, 70);
        EXPECT_EQ((*overlay)["opacity"].number, 100);
        double originY = r.h == 1080 ? 25 : 0;
        EXPECT_NEAR((*overlay)["box"][1].number, originY, 1e-3);
        EXPECT_NEAR((*overlay)["box"][3].number, 320 - 2 * originY, 1e-3);
        auto [bx, by] =
            testsupport::boxCentre(*testsupport::nodesWithImage(root, "pause_bg.png")[0]);
        EXPECT_NEAR(bx, 240, 1e-3);
        EXPECT_NEAR(by, r.boardY, 1e-3);
        auto [rx, ry] =
            testsupport::boxCentre(*testsupport::nodesWithImage(root, "button_resume.png")[0]);
        auto [qx, qy] =
            testsupport::boxCentre(*testsupport::nodesWithImage(root, "button_quit.png")[0]);
        EXPECT_NEAR(rx, 240, 1e-3);
        EXPECT_NEAR((ry + qy) / 2, r.buttonsY, 1e-3);
        EXPECT_GT(ry, qy);
        stage().resume();
    }
}

TEST_F(MinigamePause, QuitLeavesTheSavedLevelAndTheEngineRunning) {
    store->setInt("egLevelSave", 3);
    store->flush();
    startLevel({.number = 3, .spawnSpeed = 1.8f, .maxEggs = 3, .points = 21});
    tapZone(4);
    nextSpawn(1);
    untilSpawn();
    runFrames(100);
    pause();
    clearTrace();
    tapShown("button_quit.png");
    std::vector<std::string> calls;
    for (const JsonValue& e : events()) {
        EXPECT_NE(e["ev"].str, "set");
        EXPECT_NE(e["ev"].str, "flush");
        if (e["ev"].str == "audio") calls.push_back(e["op"].str + " " + e["file"].str);
        if (e["ev"].str == "ad") calls.push_back(e["service"].str + " " + e["op"].str);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"effect click_button.mp3", "stop-music ",
                                               "MoPub hide-banner", "AdMob hide"}));
    EXPECT_FALSE(stage().isPaused());
    runFrames(1);
    EXPECT_EQ(sceneName(), "EGMainMenu");
    EXPECT_EQ(store->getInt("egLevelSave"), 3);
    EXPECT_EQ(minigame::run().eggPoints, 21);
    // Nothing of the level goes on behind the menu.
    clearTrace();
    runFrames(400);
    EXPECT_TRUE(effects().empty());
}

TEST_F(MinigamePause, TheBackKeyPausesAndResumesAsTheButtonsDo) {
    startLevel({.number = 2, .spawnSpeed = 1.9f, .maxEggs = 2});
    stage().queueBack();
    runFrames(1);
    EXPECT_TRUE(stage().isPaused());
    EXPECT_EQ(overlays(), 1);
    stage().queueBack();
    runFrames(1);
    EXPECT_FALSE(stage().isPaused());
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(effects(), (std::vector<std::string>{"click_button.mp3", "click_button.mp3"}));
}

}  // namespace
}  // namespace minigametest
