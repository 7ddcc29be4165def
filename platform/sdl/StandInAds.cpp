/*
 * Keeps two lists behind the ad calls: labels that were loaded and placeholders now on screen.
 * load fills the first; show consults it for named banner and full-screen ads and fills the
 * second, which hide and clickAt empty again. Both lists use the same label, network plus ad, so a
 * hide has to name the same ad as its show. Nothing leaves the loaded list, so an ad that was
 * closed can be shown again without another load.
 */
#include "platform/sdl/StandInAds.h"

#include <algorithm>

#include "engine/Log.h"

namespace sdl {
namespace {

// How the log and the placeholders call an ad: its name, or for a network's only
// ad of a format, the format.
std::string adPart(const eng::AdUnit& ad) {
    if (!ad.name.empty()) return ad.name;
    switch (ad.format) {
        case eng::AdFormat::Banner:
            return "banner";
        case eng::AdFormat::Fullscreen:
            return "full-screen";
        case eng::AdFormat::Video:
            return "video";
    }
    return "";
}

// The network and the ad ("NETWORK home", "NETWORK banner"): the placeholder's label,
// also the key of what is loaded.
std::string label(const eng::AdUnit& ad) { return ad.network + " " + adPart(ad); }

}  // namespace

StandInAds::StandInAds(int status, bool showAds) : configuredStatus(status), showAds(showAds) {}

bool StandInAds::hasLoaded(const std::string& label) const {
    return std::find(loaded.begin(), loaded.end(), label) != loaded.end();
}

void StandInAds::put(const std::string& label, bool fullscreen) {
    if (!showAds) return;
    // Showing an ad twice keeps its first place in the order and needs just one hide.
    for (const AdPlaceholder& p : shown)
        if (p.label == label) return;
    shown.push_back({label, fullscreen});
}

void StandInAds::remove(const std::string& label) {
    std::erase_if(shown, [&](const AdPlaceholder& p) { return p.label == label; });
}

std::vector<AdPlaceholder> StandInAds::visible() const {
    std::vector<AdPlaceholder> out;
    for (const AdPlaceholder& p : shown)
        if (!p.fullscreen) out.push_back(p);
    for (const AdPlaceholder& p : shown)
        if (p.fullscreen) out.push_back(p);
    return out;
}

bool StandInAds::clickAt(float xFraction, float yFraction) {
    // Written as a negated range test so that NaN, for which every comparison is false, is turned
    // away too.
    if (!(xFraction >= 0.0f && xFraction <= 1.0f && yFraction >= 0.0f && yFraction <= 1.0f))
        return false;
    // The strip starts at 1 - 0.15 = 0.85: a click at 0.9 can hit a banner, one at 0.5 only a
    // full-screen ad.
    bool inBannerStrip = yFraction >= 1.0f - kBannerStripHeight;
    std::vector<AdPlaceholder> stack = visible();
    // Walks from the front, so with both kinds up a click in the strip closes the full-screen ad,
    // and the banner takes a second click.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (it->fullscreen || inBannerStrip) {
            eng::log("ads: closed %s", it->label.c_str());
            // The label belongs to the copy in stack, so it stays intact while remove erases from
            // shown.
            remove(it->label);
            return true;
        }
    }
    return false;
}

void StandInAds::setConsent(const std::string& network, bool consent) {
    eng::log("ads: %s GDPR consent %s", network.c_str(), consent ? "true" : "false");
}

void StandInAds::initialise(const std::string& network) {
    eng::log("ads: %s initialise", network.c_str());
}

void StandInAds::startUp(const eng::AdUnit& ad) {
    eng::log("ads: %s start-up %s", ad.network.c_str(), adPart(ad).c_str());
}

void StandInAds::load(const eng::AdUnit& ad) {
    eng::log("ads: %s load %s", ad.network.c_str(), adPart(ad).c_str());
    if (!hasLoaded(label(ad))) loaded.push_back(label(ad));
}

bool StandInAds::isLoaded(const eng::AdUnit& ad) {
    bool is = hasLoaded(label(ad));
    eng::log("ads: %s is %s loaded = %s", ad.network.c_str(), adPart(ad).c_str(),
             is ? "true" : "false");
    return is;
}

int StandInAds::status(const eng::AdUnit& ad) {
    eng::log("ads: %s zone status %s = %d", ad.network.c_str(), adPart(ad).c_str(),
             configuredStatus);
    return configuredStatus;
}

void StandInAds::show(const eng::AdUnit& ad) {
    eng::log("ads: %s show %s", ad.network.c_str(), adPart(ad).c_str());
    // The format is tested first: a video with a name still goes by the configured status, not by
    // the loaded list.
    bool filled = ad.format == eng::AdFormat::Video ? configuredStatus != 0
                  : ad.name.empty()                 ? true
                                                    : hasLoaded(label(ad));
    if (filled) put(label(ad), ad.format != eng::AdFormat::Banner);
}

void StandInAds::hide(const eng::AdUnit& ad) {
    eng::log("ads: %s hide %s", ad.network.c_str(), adPart(ad).c_str());
    remove(label(ad));
}

}  // namespace sdl
