// Start-up: the content scale tiers, the visible rectangle of a wide frame,
// and the splash screen's first-run gate in fresh processes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BrewhavenApp.h"
#include "engine/View.h"
#include "support/TraceTools.h"

namespace {

using testsupport::eventsOf;
using testsupport::JsonValue;
using testsupport::runHeadless;
using testsupport::sceneNames;

// Each tier includes its upper limit, so the cases sit in pairs on both sides of a step: 320 still
// gives 1.0 while 321 gives 2.1333334, and 768 keeps that factor while 769 moves on to 4.2666669.
TEST(ShellLaunch, ContentScaleFollowsTheFrameHeightTier) {
    struct Case {
        float frameHeight;
        float factor;
    };
    for (const Case& c : std::vector<Case>{{320, 1.0f},
                                           {321, 2.1333334f},
                                           {768, 2.1333334f},
                                           {769, 4.2666669f},
                                           {1080, 4.2666669f}}) {
        EXPECT_FLOAT_EQ(contentScaleForFrameHeight(c.frameHeight), c.factor)
            << "frame height " << c.frameHeight;
    }
}

TEST(ShellLaunch, WideFrameCutsTheDesignAreaTopAndBottom) {
    eng::View view("Brewhaven", 1920, 1080);
    // NoBorder fills the frame with the larger of the two ratios: 1920 / 480 = 4 beats 1080 / 320
    // = 3.375. At scale 4 the height shows 1080 / 4 = 270 of the 320 design units, and the 50 that
    // are lost split evenly, which puts the visible origin at y 25.
    view.setDesignResolution(480, 320, eng::ResolutionPolicy::NoBorder);
    EXPECT_FLOAT_EQ(view.visibleSize().width, 480);
    EXPECT_FLOAT_EQ(view.visibleSize().height, 270);
    EXPECT_FLOAT_EQ(view.visibleOrigin().x, 0);
    EXPECT_FLOAT_EQ(view.visibleOrigin().y, 25);
}

// The first scene event named NAME, or nullptr.
const JsonValue* sceneEvent(const std::vector<JsonValue>& events, const std::string& name) {
    for (const JsonValue* e : eventsOf(events, "scene"))
        if ((*e)["name"].str == name) return e;
    // Callers must check for null before they read a field, as the first-launch test does with its
    // ASSERT_TRUE.
    return nullptr;
}

// Writes of "app_installed" in the trace.
std::vector<const JsonValue*> installedWrites(const std::vector<JsonValue>& events) {
    std::vector<const JsonValue*> out;
    for (const JsonValue* e : eventsOf(events, "set"))
        if ((*e)["key"].str == "app_installed") out.push_back(e);
    return out;
}

// Six seconds outlast the 5.45 s splash, so the scene after it has entered before the script ends.
const std::string kLaunch = "start\nwait 6\n";

TEST(ShellLaunch, FirstLaunchShowsTheTermsOnceAfterTheSplash) {
    testsupport::TempDir data;
    // Both launches use the same data folder, so the second one reads what the first one stored.
    testsupport::HeadlessRun first = runHeadless(kLaunch, data.path());
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    EXPECT_EQ(sceneNames(first.events), (std::vector<std::string>{"SplashScreen", "Tos"}));

    const JsonValue* splash = sceneEvent(first.events, "SplashScreen");
    const JsonValue* terms = sceneEvent(first.events, "Tos");
    ASSERT_TRUE(splash && terms);
    // 4.75 s fade plus 0.7 s hold, counted from the frame the splash entered.
    EXPECT_EQ((*terms)["frame"].number - (*splash)["frame"].number, 327);
    EXPECT_NEAR((*terms)["t"].number - (*splash)["t"].number, 5.45, 1e-4);

    // The key is written in the frame that opens the terms, before the player answers.
    std::vector<const JsonValue*> writes = installedWrites(first.events);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ((*writes[0])["value"].number, 1);
    // The scene event comes one frame after the write, because the new scene enters on the frame
    // after the one that asks for it.
    EXPECT_EQ((*writes[0])["frame"].number, (*terms)["frame"].number - 1);
    // No flush is traced here, yet the second launch finds the key, so keeping it does not depend
    // on a traced flush.
    EXPECT_TRUE(eventsOf(first.events, "flush").empty());

    testsupport::HeadlessRun second = runHeadless(kLaunch, data.path());
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    EXPECT_EQ(sceneNames(second.events),
              (std::vector<std::string>{"SplashScreen", "MainMenuScreen"}));
    EXPECT_TRUE(installedWrites(second.events).empty());
}

// The gate tests for exactly 1, not for any nonzero value: 2 and -1 still lead to the terms.
TEST(ShellLaunch, OnlyAStoredOneSkipsTheTerms) {
    struct Case {
        int stored;
        std::string next;
    };
    for (const Case& c : std::vector<Case>{{2, "Tos"}, {-1, "Tos"}, {1, "MainMenuScreen"}}) {
        testsupport::HeadlessRun run =
            runHeadless("set int app_installed " + std::to_string(c.stored) + "\n" + kLaunch);
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        EXPECT_EQ(sceneNames(run.events), (std::vector<std::string>{"SplashScreen", c.next}))
            << "stored " << c.stored;
        // The script's own "set int" line adds no event here, so what is counted is the splash
        // screen's write alone.
        std::vector<const JsonValue*> writes = installedWrites(run.events);
        if (c.next == "Tos") {
            ASSERT_EQ(writes.size(), 1u) << "stored " << c.stored;
            EXPECT_EQ((*writes[0])["value"].number, 1);
        } else {
            EXPECT_TRUE(writes.empty()) << "stored " << c.stored;
        }
    }
}

}  // namespace
