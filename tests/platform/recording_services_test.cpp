// The recording services in front of real ones (the desktop's --trace): the
// real service does the work and gives the answers the trace records; alone,
// they answer as configured, one zone status standing for every zone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/trace/RecordingServices.h"

namespace {

const eng::AdUnit kHome{"AdMob", "home", eng::AdFormat::Banner};
const eng::AdUnit kVideo{"AdColony", "video", eng::AdFormat::Video};

// A real network as the desktop's stand-in would be: each call noted, answers fixed.
struct RealAds final : eng::AdNetwork {
    std::vector<std::string> calls;
    void setConsent(const std::string& network, bool) override {
        calls.push_back("consent " + network);
    }
    void initialise(const std::string& network) override { calls.push_back("init " + network); }
    void startUp(const eng::AdUnit& ad) override { calls.push_back("start-up " + ad.network); }
    void load(const eng::AdUnit& ad) override { calls.push_back("load " + ad.name); }
    bool isLoaded(const eng::AdUnit& ad) override {
        calls.push_back("loaded? " + ad.name);
        return false;
    }
    int status(const eng::AdUnit& ad) override {
        calls.push_back("status " + ad.name);
        return 5;
    }
    void show(const eng::AdUnit& ad) override { calls.push_back("show " + ad.name); }
    void hide(const eng::AdUnit& ad) override { calls.push_back("hide " + ad.name); }
};

TEST(RecordingServices, InFrontOfARealServiceTheRealAnswersAreTraced) {
    trace::Trace trace;
    trace.keepLines(true);
    RealAds real;
    trace::RecordingAds ads(trace, &real);
    ads.setZoneStatus("video", 1);  // configuring does not outvote the real network
    ads.setUnitLoaded("home", true);
    EXPECT_EQ(ads.status(kVideo), 5);
    EXPECT_FALSE(ads.isLoaded(kHome));
    ads.load(kHome);
    EXPECT_EQ(real.calls, (std::vector<std::string>{"status video", "loaded? home", "load home"}));
    ASSERT_EQ(trace.lines().size(), 3u);
    EXPECT_NE(trace.lines()[0].find("\"op\":\"status\",\"name\":\"video\",\"value\":5"),
              std::string::npos);
    EXPECT_NE(trace.lines()[1].find("\"op\":\"is-loaded\",\"name\":\"home\",\"value\":false"),
              std::string::npos);
}

// The trace keeps the events the three networks' fakes wrote: the service is the
// network the game named, a named ad is traced by its name, and a network's only
// ad of a format by an op that spells the format.
TEST(RecordingServices, AdEventsNameTheNetworkAndTheAd) {
    trace::Trace trace;
    trace.keepLines(true);
    trace::RecordingAds ads(trace);
    const eng::AdUnit pubBanner{"MoPub", "", eng::AdFormat::Banner};
    const eng::AdUnit pubFullscreen{"MoPub", "", eng::AdFormat::Fullscreen};
    ads.setConsent("AdColony", true);
    ads.initialise("AdMob");
    ads.startUp(pubBanner);
    ads.load(kHome);
    ads.isLoaded(kHome);
    ads.status(kVideo);
    ads.show(kVideo);
    ads.show(pubBanner);
    ads.hide(pubBanner);
    ads.hide(kHome);
    ads.show(pubFullscreen);
    const std::string prefix = R"({"t":0,"frame":0,"ev":"ad","service":)";
    const std::vector<std::string> want = {
        R"("AdColony","op":"consent","value":true})",
        R"("AdMob","op":"init"})",
        R"("MoPub","op":"startup-banner"})",
        R"("AdMob","op":"load","name":"home"})",
        R"("AdMob","op":"is-loaded","name":"home","value":true})",
        R"("AdColony","op":"status","name":"video","value":0})",
        R"("AdColony","op":"show","name":"video"})",
        R"("MoPub","op":"show-banner"})",
        R"("MoPub","op":"hide-banner"})",
        R"("AdMob","op":"hide","name":"home"})",
        R"("MoPub","op":"show-fullscreen"})",
    };
    ASSERT_EQ(trace.lines().size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(trace.lines()[i], prefix + want[i]);
}

TEST(RecordingServices, AloneTheAnswersAreConfiguredPerName) {
    trace::Trace trace;
    trace::RecordingAds ads(trace);
    EXPECT_EQ(ads.status(kVideo), 0);
    EXPECT_TRUE(ads.isLoaded(kHome)) << "units answer loaded unless told otherwise";
    ads.setUnitLoaded("home", false);
    EXPECT_FALSE(ads.isLoaded(kHome));
    ads.setZoneStatus(trace::RecordingAds::kEveryZone, 2);
    ads.setZoneStatus("quiet", 0);
    EXPECT_EQ(ads.status(kVideo), 2);
    EXPECT_EQ(ads.status({"AdColony", "quiet", eng::AdFormat::Video}), 0)
        << "a zone's own answer comes first";
}

}  // namespace
