/*
 * Runs the ad placement functions against fakes and compares the calls they make, in order, with
 * an expected list. The fixture installs the fakes as the engine's services and zeroes two win
 * counters before each test. A test sets which units are loaded or what status the video reports
 * where that matters, calls a placement and checks the whole list, so a missing, extra or
 * misplaced call fails it. The list grows until it is cleared, so the loops clear it before each
 * round.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ads/AdPlacements.h"
#include "cafe/GameEngine.h"
#include "engine/Services.h"
#include "platform/trace/RecordingServices.h"

namespace {

using Calls = std::vector<std::string>;

// A fake of the ad port and the runner's audio fake, both writing into one list
// so that the order across networks shows. A call is written as "NETWORK verb AD",
// AD being the ad's name or, for a network's only ad of a format, the format, with a
// "*" when the ad covers the screen. Queries are not written down: only what the
// player could see or hear is.
struct AdWorld {
    Calls calls;
    std::set<std::string> loadedUnits;  // "AdMob home": network and name
    int videoStatus = 0;                // the status of AdColony "video"; other ads say 0

    struct Ads final : eng::AdNetwork {
        // A copy of the world would carry this reference along, and its ads would go on recording
        // into the original's list.
        AdWorld& w;
        explicit Ads(AdWorld& w) : w(w) {}
        static std::string key(const eng::AdUnit& ad) { return ad.network + " " + ad.name; }
        void note(const eng::AdUnit& ad, const std::string& verb) {
            // Indexed by the numeric value of ad.format, so the order must follow AdFormat's. A
            // nameless banner of MoPub is written "MoPub show banner", its nameless full-screen ad
            // "MoPub show full-screen*".
            static const char* const kFormats[] = {"banner", "full-screen", "video"};
            std::string part = ad.name.empty() ? kFormats[static_cast<int>(ad.format)] : ad.name;
            if (ad.format != eng::AdFormat::Banner) part += "*";
            w.calls.push_back(ad.network + " " + verb + " " + part);
        }
        void setConsent(const std::string& network, bool consent) override {
            w.calls.push_back(network + (consent ? " consent" : " no consent"));
        }
        void initialise(const std::string& network) override {
            w.calls.push_back(network + " init");
        }
        void startUp(const eng::AdUnit& ad) override { note(ad, "start-up"); }
        void load(const eng::AdUnit& ad) override { note(ad, "load"); }
        bool isLoaded(const eng::AdUnit& ad) override { return w.loadedUnits.count(key(ad)) > 0; }
        int status(const eng::AdUnit& ad) override {
            return key(ad) == "AdColony video" ? w.videoStatus : 0;
        }
        void show(const eng::AdUnit& ad) override { note(ad, "show"); }
        void hide(const eng::AdUnit& ad) override { note(ad, "hide"); }
    } ads{*this};

    // Declared ahead of audio, which is built from it: members are constructed in the order they
    // are declared.
    trace::Trace trace;
    trace::RecordingAudio audio{trace, &calls};
};

class AdPlacementsTest : public ::testing::Test {
protected:
    AdWorld world;

    void SetUp() override {
        eng::Services services;
        services.ads = &world.ads;
        services.audio = &world.audio;
        eng::installServices(services);
        // The counters are static and outlive a test. Without the reset, wins from an earlier test
        // would shift which win is the third.
        GameEngine::GAME_LEVEL_UP = 0;
        GameEngine::EG_GAME_LEVEL_UP = 0;
    }
    // The installed pointers lead into world, which is destroyed with the fixture right after
    // this.
    void TearDown() override { eng::installServices({}); }
};

// Comparing the whole list pins the order too: AdColony gets its consent before it is initialised,
// and the two AdMob loads come last.
TEST_F(AdPlacementsTest, StartupStartsEveryNetworkThenPreloadsBothUnits) {
    startupAdPlacement();
    EXPECT_EQ(world.calls,
              (Calls{"AdColony consent", "AdColony init", "AdMob init", "MoPub start-up banner",
                     "AdMob load home", "AdMob load gameover*"}));
}

TEST_F(AdPlacementsTest, PlacementsFollowWhatIsLoaded) {
    struct Case {
        const char* name;
        void (*placement)();
        std::set<std::string> loaded;
        Calls expected;
    };
    // In the second row "home" is not loaded, yet no call is expected: the main menu only looks
    // after "gameover". In the play rows "home" is shown whether loaded or not, and its state
    // decides only if the MoPub banner hides or shows.
    const std::vector<Case> cases = {
        {"main menu, gameover missing",
         mainMenuAdPlacement,
         {"AdMob home"},
         {"AdMob load gameover*"}},
        {"main menu, gameover loaded", mainMenuAdPlacement, {"AdMob gameover"}, {}},
        {"difficulty, gameover missing",
         difficultyScreenAdPlacement,
         {},
         {"MoPub show banner", "AdMob load gameover*"}},
        {"difficulty, gameover loaded",
         difficultyScreenAdPlacement,
         {"AdMob gameover"},
         {"MoPub show banner"}},
        {"play, home loaded: MoPub banner hidden",
         gameplayBannerPlacement,
         {"AdMob home"},
         {"AdMob show home", "MoPub hide banner"}},
        {"play, home missing: MoPub banner shown",
         gameplayBannerPlacement,
         {"AdMob gameover"},
         {"AdMob show home", "MoPub show banner"}},
        {"banner removal",
         bannerRemoval,
         {"AdMob home", "AdMob gameover"},
         {"MoPub hide banner", "AdMob hide home"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.calls.clear();
        world.loadedUnits = c.loaded;
        c.placement();
        EXPECT_EQ(world.calls, c.expected);
    }
}

TEST_F(AdPlacementsTest, FullscreenChoiceTakesTheFirstThatHasAnAd) {
    struct Case {
        const char* name;
        int videoStatus;
        bool gameoverLoaded;
        std::string expected;
    };
    // Each row makes the choice fall one step further: a video status other than 0, then a loaded
    // "gameover", then MoPub. The -2 shows that the test is for non-zero, not for positive.
    const std::vector<Case> cases = {
        {"video wins over a loaded gameover", 1, true, "AdColony show video*"},
        {"any non-zero status counts", -2, false, "AdColony show video*"},
        {"no video, gameover loaded", 0, true, "AdMob show gameover*"},
        {"neither: MoPub without a check", 0, false, "MoPub show full-screen*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.calls.clear();
        world.videoStatus = c.videoStatus;
        world.loadedUnits =
            c.gameoverLoaded ? std::set<std::string>{"AdMob gameover"} : std::set<std::string>{};
        chooseLevelEndFullscreenAd();
        // A list of exactly one call, so showing a second ad as well would fail.
        EXPECT_EQ(world.calls, Calls{c.expected});
    }
}

TEST_F(AdPlacementsTest, EveryThirdCafeWinStopsMusicRemovesBannersThenShowsOneAd) {
    world.loadedUnits = {"AdMob home", "AdMob gameover"};
    for (int win = 1; win <= 7; ++win) {
        SCOPED_TRACE(win);
        world.calls.clear();
        // Seven wins cover two full rounds, due at 3 and 6, and the first win after the second
        // round.
        bool due = win % 3 == 0;
        EXPECT_EQ(cafeLevelWonAdPlacement(), due);
        EXPECT_EQ(GameEngine::GAME_LEVEL_UP, win);
        // The order matters: the music stops and both banners go before the ad covers the screen.
        // The ad is "gameover" because the video status stays 0 and that unit is loaded.
        const Calls expected = due ? Calls{"stop-music release", "MoPub hide banner",
                                           "AdMob hide home", "AdMob show gameover*"}
                                   : Calls{};
        EXPECT_EQ(world.calls, expected) << "other wins keep the banner and the music";
    }
    // Cafe wins must leave the minigame's counter alone.
    EXPECT_EQ(GameEngine::EG_GAME_LEVEL_UP, 0);
}

TEST_F(AdPlacementsTest, MinigameCountsItsOwnWinsAndOnlyAddsTheAd) {
    cafeLevelWonAdPlacement();
    cafeLevelWonAdPlacement();
    // With one shared counter this would be the third win and an ad would be due.
    EXPECT_FALSE(minigameLevelEndInterstitialPlacement());
    EXPECT_TRUE(world.calls.empty()) << "two cafe wins and one minigame win show nothing";

    EXPECT_FALSE(minigameLevelEndInterstitialPlacement());
    EXPECT_TRUE(minigameLevelEndInterstitialPlacement());
    // Nothing is loaded and the video status is 0, so the choice falls to MoPub. Unlike the cafe's
    // third win, there is no music stop and no banner removal in the list.
    EXPECT_EQ(world.calls, Calls{"MoPub show full-screen*"});
    EXPECT_EQ(GameEngine::GAME_LEVEL_UP, 2);
    EXPECT_EQ(GameEngine::EG_GAME_LEVEL_UP, 3);

    world.calls.clear();
    // The cafe count goes from 2 to 3 here, unmoved by the three minigame wins in between.
    EXPECT_TRUE(cafeLevelWonAdPlacement()) << "the cafe's third win is still its own";
}

}  // namespace
