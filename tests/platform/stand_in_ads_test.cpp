#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/StandInAds.h"
#include "support/LogCapture.h"

namespace {

using sdl::StandInAds;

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
    ads.adColony().setGdprConsent(true);
    ads.adColony().initialise();
    ads.adMob().initialise();
    ads.moPub().startupBanner();
    ads.adMob().load("home");
    ads.adMob().load("gameover");
    ads.adMob().show("home");
    ads.moPub().showBanner();
    if (ads.adColony().zoneStatus("video") != 0) ads.adColony().showZone("video");
    ads.adMob().show("gameover");
    ads.moPub().showFullscreen();
}

TEST_F(AdsLog, EveryCallLogsOneLineAndAnswersFromItsState) {
    StandInAds ads(7);
    EXPECT_FALSE(ads.adMob().isLoaded("home"));
    startUpAndPlay(ads);
    EXPECT_TRUE(ads.adMob().isLoaded("home"));
    EXPECT_TRUE(ads.adMob().isLoaded("gameover"));
    EXPECT_FALSE(ads.adMob().isLoaded("other"));
    EXPECT_EQ(ads.adColony().zoneStatus("video"), 7);
    // 1 + 12 calls in startUpAndPlay + 3 isLoaded + 1 zoneStatus.
    EXPECT_EQ(logged.lines().size(), 17u);
    EXPECT_EQ(logged.lines()[7], "ads: AdMob show home");
    // Without --show-ads nothing is ever on screen.
    EXPECT_TRUE(ads.visible().empty());
    EXPECT_FALSE(ads.clickAt(0.5f, 0.5f));
    EXPECT_EQ(StandInAds().adColony().zoneStatus("video"), 0);
}

TEST_F(AdsLog, PlaceholdersStackAndClickAway) {
    StandInAds ads(1, true);
    startUpAndPlay(ads);
    ads.moPub().showBanner();  // already up: not doubled
    EXPECT_EQ(screen(ads),
              (std::vector<std::string>{"AdMob home", "MoPub banner", "AdColony video*",
                                        "AdMob gameover*", "MoPub full-screen*"}));

    // Full-screen ads take any click, the newest first, before banners can be reached.
    EXPECT_TRUE(ads.clickAt(0.1f, 0.1f));
    EXPECT_TRUE(ads.clickAt(0.5f, 0.95f));
    EXPECT_TRUE(ads.clickAt(0.9f, 0.5f));
    EXPECT_EQ(screen(ads), (std::vector<std::string>{"AdMob home", "MoPub banner"}));

    // Banners only in the bottom strip.
    EXPECT_FALSE(ads.clickAt(0.5f, 0.8f));
    EXPECT_FALSE(ads.clickAt(0.5f, 1.5f));
    EXPECT_TRUE(ads.clickAt(0.5f, 0.9f));
    EXPECT_EQ(screen(ads), (std::vector<std::string>{"AdMob home"}));
    ads.adMob().hide("home");
    EXPECT_TRUE(ads.visible().empty());
    EXPECT_FALSE(ads.clickAt(0.5f, 0.99f));
}

TEST_F(AdsLog, OnlyAdsThatExistAppear) {
    StandInAds ads(0, true);
    ads.adMob().show("home");          // never loaded
    ads.adColony().showZone("video");  // zone reports no video
    EXPECT_TRUE(ads.visible().empty());
    ads.adMob().load("home");
    ads.adMob().show("home");
    ads.moPub().showBanner();
    ads.moPub().hideBanner();
    EXPECT_EQ(screen(ads), (std::vector<std::string>{"AdMob home"}));
}

}  // namespace
