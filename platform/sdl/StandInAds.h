#pragma once
// The desktop's and the page's stand-in for every ad network: every call is
// logged, and with --show-ads the ads that would be on screen are kept as
// labelled placeholders for the window to draw and the player to click away.
#include <string>
#include <vector>

#include "engine/Services.h"

namespace sdl {

// One ad on screen: a banner in the bottom strip, or a full-screen ad over everything.
struct AdPlaceholder {
    std::string label;
    bool fullscreen = false;
    bool operator==(const AdPlaceholder&) const = default;
};

class StandInAds final : public eng::AdNetwork {
public:
    // Height of the banner strip at the bottom of the window, as a fraction of its height.
    static constexpr float kBannerStripHeight = 0.15f;

    // STATUS is what every network reports for every ad (0: no video); SHOW_ADS turns
    // on the placeholders (without it nothing is ever visible).
    explicit StandInAds(int status = 0, bool showAds = false);
    StandInAds(const StandInAds&) = delete;
    StandInAds& operator=(const StandInAds&) = delete;

    void setConsent(const std::string& network, bool consent) override;
    void initialise(const std::string& network) override;
    void startUp(const eng::AdUnit& ad) override;
    // The ad counts as loaded from now on.
    void load(const eng::AdUnit& ad) override;
    bool isLoaded(const eng::AdUnit& ad) override;
    int status(const eng::AdUnit& ad) override;
    // A video appears when the configured status is not 0, an ad with a name once it is
    // loaded, a network's only banner or full-screen ad at once.
    void show(const eng::AdUnit& ad) override;
    void hide(const eng::AdUnit& ad) override;

    // Placeholders on screen, back to front: banners, then full-screen ads, each in show order.
    std::vector<AdPlaceholder> visible() const;
    // Closes the front-most placeholder under a click at X, Y (fractions of the window,
    // from its top-left corner); true when a placeholder took the click.
    bool clickAt(float xFraction, float yFraction);

private:
    int configuredStatus = 0;
    bool showAds = false;
    std::vector<std::string> loaded;   // labels of the loaded ads
    std::vector<AdPlaceholder> shown;  // in show order

    bool hasLoaded(const std::string& label) const;
    void put(const std::string& label, bool fullscreen);
    void remove(const std::string& label);
};

}  // namespace sdl
