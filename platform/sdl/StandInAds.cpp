/*
 * Logs the calls made to three ad services and keeps, in one state they share, the list of ads
 * that count as on screen. The services add and remove entries by label, so an ad must be hidden
 * under the same label it was shown with. The window side reads the list through visible() and
 * takes entries off it through clickAt(). With placeholders turned off the list stays empty, while
 * the logging and the loaded-unit answers carry on.
 */
#include "platform/sdl/StandInAds.h"

#include <algorithm>

#include "engine/Log.h"

namespace sdl {

StandInAds::StandInAds(int zoneStatus, bool showAds) {
    state.zoneStatus = zoneStatus;
    state.showAds = showAds;
}

// A label already listed keeps its place, so showing an ad twice neither doubles it nor brings it
// forward.
void StandInAds::State::show(const std::string& label, bool fullscreen) {
    if (!showAds) return;
    for (const AdPlaceholder& p : shown)
        if (p.label == label) return;
    shown.push_back({label, fullscreen});
}

void StandInAds::State::remove(const std::string& label) {
    std::erase_if(shown, [&](const AdPlaceholder& p) { return p.label == label; });
}

std::vector<AdPlaceholder> StandInAds::visible() const {
    std::vector<AdPlaceholder> out;
    for (const AdPlaceholder& p : state.shown)
        if (!p.fullscreen) out.push_back(p);
    for (const AdPlaceholder& p : state.shown)
        if (p.fullscreen) out.push_back(p);
    return out;
}

bool StandInAds::clickAt(float xFraction, float yFraction) {
    // The range test is negated so that a NaN coordinate, which fails every comparison, is turned
    // away too.
    if (!(xFraction >= 0.0f && xFraction <= 1.0f && yFraction >= 0.0f && yFraction <= 1.0f))
        return false;
    // With a strip of 0.15 this holds from about 0.85 down to 1.0; a click at 0.5 can close only a
    // full-screen ad.
    bool inBannerStrip = yFraction >= 1.0f - kBannerStripHeight;
    // This is a copy, so the label handed to remove() stays valid while the shared list is being
    // erased from.
    std::vector<AdPlaceholder> stack = visible();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (it->fullscreen || inBannerStrip) {
            eng::log("ads: closed %s", it->label.c_str());
            state.remove(it->label);
            return true;
        }
    }
    return false;
}

void StandInAds::Colony::setGdprConsent(bool consent) {
    eng::log("ads: AdColony GDPR consent %s", consent ? "true" : "false");
}

void StandInAds::Colony::initialise() { eng::log("ads: AdColony initialise"); }

int StandInAds::Colony::zoneStatus(const std::string& zone) {
    eng::log("ads: AdColony zone status %s = %d", zone.c_str(), s.zoneStatus);
    return s.zoneStatus;
}

void StandInAds::Colony::showZone(const std::string& zone) {
    eng::log("ads: AdColony show %s", zone.c_str());
    if (s.zoneStatus != 0) s.show("AdColony " + zone, true);
}

void StandInAds::Mob::initialise() { eng::log("ads: AdMob initialise"); }

void StandInAds::Mob::load(const std::string& unit) {
    eng::log("ads: AdMob load %s", unit.c_str());
    // Nothing takes a unit off this list, so it still counts as loaded after its ad is hidden or
    // clicked away.
    if (std::find(s.loadedUnits.begin(), s.loadedUnits.end(), unit) == s.loadedUnits.end())
        s.loadedUnits.push_back(unit);
}

bool StandInAds::Mob::isLoaded(const std::string& unit) {
    bool loaded =
        std::find(s.loadedUnits.begin(), s.loadedUnits.end(), unit) != s.loadedUnits.end();
    eng::log("ads: AdMob is %s loaded = %s", unit.c_str(), loaded ? "true" : "false");
    return loaded;
}

void StandInAds::Mob::show(const std::string& unit) {
    eng::log("ads: AdMob show %s", unit.c_str());
    if (std::find(s.loadedUnits.begin(), s.loadedUnits.end(), unit) != s.loadedUnits.end())
        s.show("AdMob " + unit, unit != "home");
}

void StandInAds::Mob::hide(const std::string& unit) {
    eng::log("ads: AdMob hide %s", unit.c_str());
    s.remove("AdMob " + unit);
}

void StandInAds::Pub::startupBanner() { eng::log("ads: MoPub start-up banner"); }

void StandInAds::Pub::showBanner() {
    eng::log("ads: MoPub show banner");
    s.show("MoPub banner", false);
}

void StandInAds::Pub::hideBanner() {
    eng::log("ads: MoPub hide banner");
    s.remove("MoPub banner");
}

void StandInAds::Pub::showFullscreen() {
    eng::log("ads: MoPub show full-screen");
    s.show("MoPub full-screen", true);
}

}  // namespace sdl
