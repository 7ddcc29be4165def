/*
 * Checks StandInAds through eng::AdUnit values: the log line a call writes, the answers about
 * loads and zone status, and the placeholders left on screen. A StandInAds is built from a status
 * number and, where placeholders should appear, a second argument of true. startUpAndPlay runs the
 * same calls in two tests, one with placeholders and one without. screen flattens visible() into
 * labels, so a single comparison covers order and kind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/StandInAds.h"
#include "support/LogCapture.h"

namespace {

using eng::AdFormat;
using sdl::StandInAds;

// The ads the game names, as its placements pass them.
const eng::AdUnit kHome{"AdMob", "home", AdFormat::Banner};
const eng::AdUnit kGameover{"AdMob", "gameover", AdFormat::Fullscreen};
const eng::AdUnit kVideo{"AdColony", "video", AdFormat::Video};
const eng::AdUnit kPubBanner{"MoPub", "", AdFormat::Banner};
const eng::AdUnit kPubFullscreen{"MoPub", "", AdFormat::Fullscreen};

// GoogleTest builds a new fixture for each test, so lines captured in one test never reach the
// next.
class AdsLog : public ::testing::Test {
protected:
    testsupport::LogCapture logged;
};

// "label" or "label*" for full-screen, back to front.
std::vector<std::string> screen(const StandInAds& ads) {
    std::vector<std::string> out;
    for (const auto& p : ads.visible()) out.push_back(p.label + (p.fullscreen ? "*" : ""));
    return out;
}

// The start-up placement of the game, then the calls a won third level makes.
void startUpAndPlay(StandInAds& ads) {
    ads.setConsent("AdColony", true);
    ads.initialise("AdColony");
    ads.initialise("AdMob");
    ads.startUp(kPubBanner);
    ads.load(kHome);
    ads.load(kGameover);
    // The order of the shows from here on fixes the stack that PlaceholdersStackAndClickAway
    // expects, from home at the back to the MoPub full-screen ad in front.
    ads.show(kHome);
    ads.show(kPubBanner);
    // A status of 0 skips the video. Both callers configure a non-zero one, 7 and 1, so the video
    // is part of their sequence.
    if (ads.status(kVideo) != 0) ads.show(kVideo);
    ads.show(kGameover);
    ads.show(kPubFullscreen);
}

TEST_F(AdsLog, EveryCallLogsOneLineNamingTheNetworkAndTheAd) {
    struct Case {
        std::function<void(StandInAds&)> call;
        const char* line;
    };
    const std::vector<Case> cases = {
        {[](StandInAds& a) { a.setConsent("AdColony", true); }, "ads: AdColony GDPR consent true"},
        {[](StandInAds& a) { a.setConsent("AdColony", false); },
         "ads: AdColony GDPR consent false"},
        {[](StandInAds& a) { a.initialise("AdMob"); }, "ads: AdMob initialise"},
        {[](StandInAds& a) { a.startUp(kPubBanner); }, "ads: MoPub start-up banner"},
        {[](StandInAds& a) { a.load(kHome); }, "ads: AdMob load home"},
        {[](StandInAds& a) { a.isLoaded(kGameover); }, "ads: AdMob is gameover loaded = false"},
        {[](StandInAds& a) { a.status(kVideo); }, "ads: AdColony zone status video = 7"},
        {[](StandInAds& a) { a.show(kVideo); }, "ads: AdColony show video"},
        {[](StandInAds& a) { a.show(kHome); }, "ads: AdMob show home"},
        {[](StandInAds& a) { a.hide(kHome); }, "ads: AdMob hide home"},
        {[](StandInAds& a) { a.show(kPubBanner); }, "ads: MoPub show banner"},
        {[](StandInAds& a) { a.hide(kPubBanner); }, "ads: MoPub hide banner"},
        {[](StandInAds& a) { a.show(kPubFullscreen); }, "ads: MoPub show full-screen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh object per case keeps loads and shows from carrying over. The 7 is the number
        // the zone status line has to print back.
        StandInAds ads(7);
        // Clearing after construction leaves only what the call itself writes, and drops the line
        // of the case before.
        logged.clear();
        c.call(ads);
        // Comparing the whole list fails on a missing line and on an extra one alike.
        EXPECT_EQ(logged.lines(), std::vector<std::string>{c.line});
    }
}

TEST_F(AdsLog, AnswersFromWhatWasLoadedAndTheConfiguredStatus) {
    StandInAds ads(7);
    EXPECT_FALSE(ads.isLoaded(kHome));
    startUpAndPlay(ads);
    EXPECT_TRUE(ads.isLoaded(kHome));
    EXPECT_TRUE(ads.isLoaded(kGameover));
    EXPECT_FALSE(ads.isLoaded({"AdMob", "other", AdFormat::Fullscreen}));
    EXPECT_FALSE(ads.isLoaded({"MoPub", "home", AdFormat::Banner})) << "loads are per network";
    EXPECT_EQ(ads.status(kVideo), 7);
    // Without --show-ads nothing is ever on screen.
    EXPECT_TRUE(ads.visible().empty());
    // Three full-screen ads have been shown by now and any of them would take this click if
    // placeholders were on.
    EXPECT_FALSE(ads.clickAt(0.5f, 0.5f));
    EXPECT_EQ(StandInAds().status(kVideo), 0);
}

TEST_F(AdsLog, PlaceholdersStackAndClickAway) {
    StandInAds ads(1, true);
    startUpAndPlay(ads);
    ads.show(kPubBanner);  // already up: not doubled
    EXPECT_EQ(screen(ads),
              (std::vector<std::string>{"AdMob home", "MoPub banner", "AdColony video*",
                                        "AdMob gameover*", "MoPub full-screen*"}));

    // Full-screen ads take any click, the newest first, before banners can be reached.
    EXPECT_TRUE(ads.clickAt(0.1f, 0.1f));
    // This point also lies in the banner strip, yet the click must remove a full-screen ad: both
    // banners are still there in the check below.
    EXPECT_TRUE(ads.clickAt(0.5f, 0.95f));
    EXPECT_TRUE(ads.clickAt(0.9f, 0.5f));
    EXPECT_EQ(screen(ads), (std::vector<std::string>{"AdMob home", "MoPub banner"}));

    // Banners only in the bottom strip.
    EXPECT_FALSE(ads.clickAt(0.5f, 0.8f));
    // The strip ends at the bottom edge, so a height beyond 1 misses it.
    EXPECT_FALSE(ads.clickAt(0.5f, 1.5f));
    // 0.8 missed and 0.9 hits, so the strip starts between them. With two banners up, the one
    // shown later goes first.
    EXPECT_TRUE(ads.clickAt(0.5f, 0.9f));
    EXPECT_EQ(screen(ads), (std::vector<std::string>{"AdMob home"}));
    ads.hide(kHome);
    EXPECT_TRUE(ads.visible().empty());
    EXPECT_FALSE(ads.clickAt(0.5f, 0.99f));
}

// A named AdMob ad needs a load first, the AdColony zone needs a non-zero status whatever was
// loaded, and the MoPub units need neither.
TEST_F(AdsLog, OnlyAdsThatExistAppear) {
    struct Case {
        const char* why;
        eng::AdUnit ad;
        bool loadFirst;
        int status;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"a named ad never loaded", kHome, false, 1, {}},
        {"a named ad once loaded", kHome, true, 0, {"AdMob home"}},
        {"a full-screen unit once loaded", kGameover, true, 0, {"AdMob gameover*"}},
        {"a zone reporting no video", kVideo, true, 0, {}},
        {"a zone with a video", kVideo, false, 3, {"AdColony video*"}},
        {"a network's only banner needs no load", kPubBanner, false, 0, {"MoPub banner"}},
        {"nor its full-screen ad", kPubFullscreen, false, 0, {"MoPub full-screen*"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        StandInAds ads(c.status, true);
        if (c.loadFirst) ads.load(c.ad);
        ads.show(c.ad);
        EXPECT_EQ(screen(ads), c.shown);
        // Runs for the cases that showed nothing too, so hiding an ad that is not up must leave
        // the screen empty.
        ads.hide(c.ad);
        EXPECT_TRUE(ads.visible().empty());
    }
}

}  // namespace
