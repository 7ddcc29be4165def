// The recording services in front of real ones (the desktop's --trace): the
// real service does the work and gives the answers the trace records; alone,
// they answer as configured, one zone status standing for every zone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/trace/RecordingServices.h"

namespace {

// Real networks as the desktop's stand-ins would be: each call noted, answers fixed.
struct RealAds final : eng::AdColonyService, eng::AdMobService {
    std::vector<std::string> calls;
    void setGdprConsent(bool) override { calls.push_back("consent"); }
    void initialise() override { calls.push_back("init"); }
    int zoneStatus(const std::string& zone) override {
        calls.push_back("status " + zone);
        return 5;
    }
    void showZone(const std::string& zone) override { calls.push_back("show " + zone); }
    void load(const std::string& unit) override { calls.push_back("load " + unit); }
    bool isLoaded(const std::string& unit) override {
        calls.push_back("loaded? " + unit);
        return false;
    }
    void show(const std::string& unit) override { calls.push_back("show " + unit); }
    void hide(const std::string& unit) override { calls.push_back("hide " + unit); }
};

TEST(RecordingServices, InFrontOfARealServiceTheRealAnswersAreTraced) {
    trace::Trace trace;
    trace.keepLines(true);
    RealAds real;
    trace::RecordingAdColony colony(trace, &real);
    trace::RecordingAdMob mob(trace, &real);
    colony.setZoneStatus("video", 1);  // configuring does not outvote the real network
    EXPECT_EQ(colony.zoneStatus("video"), 5);
    EXPECT_FALSE(mob.isLoaded("home"));
    mob.load("home");
    EXPECT_EQ(real.calls, (std::vector<std::string>{"status video", "loaded? home", "load home"}));
    ASSERT_EQ(trace.lines().size(), 3u);
    EXPECT_NE(trace.lines()[0].find("\"op\":\"status\",\"name\":\"video\",\"value\":5"),
              std::string::npos);
    EXPECT_NE(trace.lines()[1].find("\"op\":\"is-loaded\",\"name\":\"home\",\"value\":false"),
              std::string::npos);
}

TEST(RecordingServices, OneZoneStatusCanStandForEveryZone) {
    trace::Trace trace;
    trace::RecordingAdColony colony(trace);
    EXPECT_EQ(colony.zoneStatus("video"), 0);
    colony.setZoneStatus(trace::RecordingAdColony::kEveryZone, 2);
    colony.setZoneStatus("quiet", 0);
    EXPECT_EQ(colony.zoneStatus("video"), 2);
    EXPECT_EQ(colony.zoneStatus("quiet"), 0) << "a zone's own answer comes first";
}

}  // namespace
