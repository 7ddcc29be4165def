/*
 * Checks which ad calls each placement function makes, and in what order, without a real ad
 * network. The fixture installs fakes as the engine's services; a test sets what they report as
 * available, calls a placement and compares the whole list of recorded calls, so an extra call
 * fails as surely as a missing one. Level-end ads also depend on two static win counters in
 * GameEngine, which outlive a test and are therefore zeroed before each one.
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

// Fakes of the three ad networks, and the runner's audio fake, all writing into
// one list so that the order across services shows. Queries are not written
// down: only what the player could see or hear is.
struct AdWorld {
    // Cleared by the tests between cases. The fakes and the audio recorder append to this same
    // list, so it must live as long as they do.
    Calls calls;
    std::set<std::string> loadedUnits;
    // What the "video" zone reports; other zones report 0. Zero means no video, and any other
    // value, even a negative one, counts as an ad to show.
    int videoStatus = 0;

    // Like the other fakes, keeps a reference to the world that holds it. A copied AdWorld would
    // have fakes still writing into the original, so the world is used in place as a fixture
    // member.
    struct Colony final : eng::AdColonyService {
        AdWorld& w;
        explicit Colony(AdWorld& w) : w(w) {}
        void setGdprConsent(bool consent) override {
            w.calls.push_back(consent ? "colony consent" : "colony no consent");
        }
        void initialise() override { w.calls.push_back("colony init"); }
        int zoneStatus(const std::string& zone) override {
            return zone == "video" ? w.videoStatus : 0;
        }
        void showZone(const std::string& zone) override {
            w.calls.push_back("colony show " + zone);
        }
    } colony{*this};

    struct Mob final : eng::AdMobService {
        AdWorld& w;
        explicit Mob(AdWorld& w) : w(w) {}
        void initialise() override { w.calls.push_back("mob init"); }
        void load(const std::string& unit) override { w.calls.push_back("mob load " + unit); }
        // Answers from the set the test filled in. Loading a unit does not add to that set, so a
        // "mob load" call never changes a later answer within a test.
        bool isLoaded(const std::string& unit) override { return w.loadedUnits.count(unit) > 0; }
        void show(const std::string& unit) override { w.calls.push_back("mob show " + unit); }
        void hide(const std::string& unit) override { w.calls.push_back("mob hide " + unit); }
    } mob{*this};

    struct Pub final : eng::MoPubService {
        AdWorld& w;
        explicit Pub(AdWorld& w) : w(w) {}
        void startupBanner() override { w.calls.push_back("pub startup"); }
        void showBanner() override { w.calls.push_back("pub show banner"); }
        void hideBanner() override { w.calls.push_back("pub hide banner"); }
        void showFullscreen() override { w.calls.push_back("pub fullscreen"); }
    } pub{*this};

    // Declared before the audio fake because members are built in order and the fake takes a
    // reference to it.
    trace::Trace trace;
    trace::RecordingAudio audio{trace, &calls};
};

class AdPlacementsTest : public ::testing::Test {
protected:
    AdWorld world;

    void SetUp() override {
        eng::Services services;
        services.adColony = &world.colony;
        services.adMob = &world.mob;
        services.moPub = &world.pub;
        services.audio = &world.audio;
        eng::installServices(services);
        GameEngine::GAME_LEVEL_UP = 0;
        GameEngine::EG_GAME_LEVEL_UP = 0;
    }
    // The installed pointers lead into this fixture's world, which is about to be destroyed, so
    // they are taken out first.
    void TearDown() override { eng::installServices({}); }
};

// Consent has to reach AdColony before it is initialised, and the units are loaded only after
// AdMob has started; comparing the complete list pins that order.
TEST_F(AdPlacementsTest, StartupStartsEveryNetworkThenPreloadsBothUnits) {
    startupAdPlacement();
    EXPECT_EQ(world.calls, (Calls{"colony consent", "colony init", "mob init", "pub startup",
                                  "mob load home", "mob load gameover"}));
}

TEST_F(AdPlacementsTest, PlacementsFollowWhatIsLoaded) {
    struct Case {
        const char* name;
        void (*placement)();
        std::set<std::string> loaded;
        Calls expected;
    };
    // On the menu and difficulty screens only a missing "gameover" causes a load. During play
    // "home" is shown whether or not it is loaded; its state only decides if the MoPub banner is
    // hidden or shown in its place.
    const std::vector<Case> cases = {
        {"main menu, gameover missing", mainMenuAdPlacement, {"home"}, {"mob load gameover"}},
        {"main menu, gameover loaded", mainMenuAdPlacement, {"gameover"}, {}},
        {"difficulty, gameover missing",
         difficultyScreenAdPlacement,
         {},
         {"pub show banner", "mob load gameover"}},
        {"difficulty, gameover loaded",
         difficultyScreenAdPlacement,
         {"gameover"},
         {"pub show banner"}},
        {"play, home loaded: MoPub banner hidden",
         gameplayBannerPlacement,
         {"home"},
         {"mob show home", "pub hide banner"}},
        {"play, home missing: MoPub banner shown",
         gameplayBannerPlacement,
         {"gameover"},
         {"mob show home", "pub show banner"}},
        {"banner removal",
         bannerRemoval,
         {"home", "gameover"},
         {"pub hide banner", "mob hide home"}},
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
    // The order of preference is video, then the "gameover" unit, then MoPub. The first case has
    // two ads ready, so it proves the order and not just the availability.
    const std::vector<Case> cases = {
        {"video wins over a loaded gameover", 1, true, "colony show video"},
        {"any non-zero status counts", -2, false, "colony show video"},
        {"no video, gameover loaded", 0, true, "mob show gameover"},
        {"neither: MoPub without a check", 0, false, "pub fullscreen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.calls.clear();
        world.videoStatus = c.videoStatus;
        world.loadedUnits =
            c.gameoverLoaded ? std::set<std::string>{"gameover"} : std::set<std::string>{};
        chooseLevelEndFullscreenAd();
        // A list of exactly one call also proves that the choice stops at the first ad found.
        EXPECT_EQ(world.calls, Calls{c.expected});
    }
}

TEST_F(AdPlacementsTest, EveryThirdCafeWinStopsMusicRemovesBannersThenShowsOneAd) {
    // With videoStatus left at 0, the loaded "gameover" unit is the one chosen whenever an ad is
    // due.
    world.loadedUnits = {"home", "gameover"};
    // Seven wins cover two due ones, 3 and 6, and a win after each, so a schedule that fires once
    // or keeps firing would fail.
    for (int win = 1; win <= 7; ++win) {
        SCOPED_TRACE(win);
        world.calls.clear();
        bool due = win % 3 == 0;
        EXPECT_EQ(cafeLevelWonAdPlacement(), due);
        EXPECT_EQ(GameEngine::GAME_LEVEL_UP, win);
        // The order matters here: the music stops and both banners go before the full-screen ad is
        // shown.
        const Calls expected = due ? Calls{"stop-music release", "pub hide banner", "mob hide home",
                                           "mob show gameover"}
                                   : Calls{};
        EXPECT_EQ(world.calls, expected) << "other wins keep the banner and the music";
    }
    EXPECT_EQ(GameEngine::EG_GAME_LEVEL_UP, 0);
}

TEST_F(AdPlacementsTest, MinigameCountsItsOwnWinsAndOnlyAddsTheAd) {
    cafeLevelWonAdPlacement();
    cafeLevelWonAdPlacement();
    // Two cafe wins and this one add up to three, so a counter shared by both games would show an
    // ad here.
    EXPECT_FALSE(minigameLevelEndInterstitialPlacement());
    EXPECT_TRUE(world.calls.empty()) << "two cafe wins and one minigame win show nothing";

    EXPECT_FALSE(minigameLevelEndInterstitialPlacement());
    // The third minigame win is due. No video and no loaded unit are set up, so the choice falls
    // through to MoPub, and its call stands alone: the music and the banners are left as they are.
    EXPECT_TRUE(minigameLevelEndInterstitialPlacement());
    EXPECT_EQ(world.calls, Calls{"pub fullscreen"});
    EXPECT_EQ(GameEngine::GAME_LEVEL_UP, 2);
    EXPECT_EQ(GameEngine::EG_GAME_LEVEL_UP, 3);

    world.calls.clear();
    // The cafe count stood at 2 all along, so this win makes it 3 even though the minigame has
    // just had its own ad.
    EXPECT_TRUE(cafeLevelWonAdPlacement()) << "the cafe's third win is still its own";
}

}  // namespace
