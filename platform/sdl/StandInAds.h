#pragma once
// Desktop stand-ins for the three ad networks: every call is logged, and with
// --show-ads the ads that would be on screen are kept as labelled placeholders
// for the window to draw and the player to click away.
#include <string>
#include <vector>

#include "engine/Services.h"
#include "platform/common/DeviceServices.h"

namespace sdl {

// One ad on screen: a banner in the bottom strip, or a full-screen ad over everything.
struct AdPlaceholder {
    std::string label;
    bool fullscreen = false;
    bool operator==(const AdPlaceholder&) const = default;
};

class StandInAds {
public:
    // Height of the banner strip at the bottom of the window, as a fraction of its height.
    static constexpr float kBannerStripHeight = 0.15f;

    // ZONE_STATUS is what AdColony reports for every zone (0: no video); SHOW_ADS turns
    // on the placeholders (without it nothing is ever visible).
    explicit StandInAds(int zoneStatus = 0, bool showAds = false);
    StandInAds(const StandInAds&) = delete;
    StandInAds& operator=(const StandInAds&) = delete;

    // The three services to install; they live as long as this object.
    eng::AdColonyService& adColony() { return colony; }
    eng::AdMobService& adMob() { return mob; }
    eng::MoPubService& moPub() { return pub; }
    // The three as the set a backend installs.
    platform::AdSet services() { return {colony, mob, pub}; }

    // Placeholders on screen, back to front: banners, then full-screen ads, each in show order.
    std::vector<AdPlaceholder> visible() const;
    // Closes the front-most placeholder under a click at X, Y (fractions of the window,
    // from its top-left corner); true when a placeholder took the click.
    bool clickAt(float xFraction, float yFraction);

private:
    // What the three services share.
    struct State {
        int zoneStatus = 0;
        bool showAds = false;
        std::vector<std::string> loadedUnits;
        std::vector<AdPlaceholder> shown;  // in show order
        void show(const std::string& label, bool fullscreen);
        void remove(const std::string& label);
    };

    class Colony final : public eng::AdColonyService {
    public:
        explicit Colony(State& s) : s(s) {}
        void setGdprConsent(bool consent) override;
        void initialise() override;
        int zoneStatus(const std::string& zone) override;
        // Shows the zone's video when the configured status is not 0.
        void showZone(const std::string& zone) override;

    private:
        State& s;
    };
    class Mob final : public eng::AdMobService {
    public:
        explicit Mob(State& s) : s(s) {}
        void initialise() override;
        // The unit counts as loaded from now on.
        void load(const std::string& unit) override;
        bool isLoaded(const std::string& unit) override;
        // A loaded unit appears: "home" as the banner, any other unit full-screen.
        void show(const std::string& unit) override;
        void hide(const std::string& unit) override;

    private:
        State& s;
    };
    class Pub final : public eng::MoPubService {
    public:
        explicit Pub(State& s) : s(s) {}
        void startupBanner() override;
        void showBanner() override;
        void hideBanner() override;
        void showFullscreen() override;

    private:
        State& s;
    };

    State state;
    Colony colony{state};
    Mob mob{state};
    Pub pub{state};
};

}  // namespace sdl
