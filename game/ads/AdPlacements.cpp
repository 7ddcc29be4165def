#include "ads/AdPlacements.h"

#include "engine/Services.h"
#include "sound/SoundManager.h"

namespace {
// The three networks the app integrates, as the ad port is told them.
const char* const kAdColony = "AdColony";
const char* const kAdMob = "AdMob";
const char* const kMoPub = "MoPub";

// AdMob "home" is the in-play banner; "gameover" is loaded ahead and serves as a
// full-screen ad; "video" is the AdColony zone. MoPub has one banner and one
// full-screen ad, which it needs no name for.
const eng::AdUnit kBannerUnit{kAdMob, "home", eng::AdFormat::Banner};
const eng::AdUnit kFullscreenUnit{kAdMob, "gameover", eng::AdFormat::Fullscreen};
const eng::AdUnit kVideoZone{kAdColony, "video", eng::AdFormat::Video};
const eng::AdUnit kMoPubBanner{kMoPub, "", eng::AdFormat::Banner};
const eng::AdUnit kMoPubFullscreen{kMoPub, "", eng::AdFormat::Fullscreen};

void loadFullscreenUnitIfMissing() {
    if (!eng::ads().isLoaded(kFullscreenUnit)) eng::ads().load(kFullscreenUnit);
}
}  // namespace

void startupAdPlacement() {
    eng::AdNetwork& ads = eng::ads();
    ads.setConsent(kAdColony, true);
    ads.initialise(kAdColony);
    ads.initialise(kAdMob);
    ads.startUp(kMoPubBanner);
    ads.load(kBannerUnit);
    ads.load(kFullscreenUnit);
}

void mainMenuAdPlacement() { loadFullscreenUnitIfMissing(); }

void difficultyScreenAdPlacement() {
    eng::ads().show(kMoPubBanner);
    loadFullscreenUnitIfMissing();
}

void gameplayBannerPlacement() {
    eng::ads().show(kBannerUnit);
    if (eng::ads().isLoaded(kBannerUnit)) {
        eng::ads().hide(kMoPubBanner);
    } else {
        eng::ads().show(kMoPubBanner);
    }
}

void bannerRemoval() {
    eng::ads().hide(kMoPubBanner);
    eng::ads().hide(kBannerUnit);
}

void chooseLevelEndFullscreenAd() {
    if (eng::ads().status(kVideoZone) != 0) {
        eng::ads().show(kVideoZone);
    } else if (eng::ads().isLoaded(kFullscreenUnit)) {
        eng::ads().show(kFullscreenUnit);
    } else {
        eng::ads().show(kMoPubFullscreen);
    }
}

bool isFullscreenAdDue(int wins) { return wins > 0 && wins % 3 == 0; }

// On the other wins the banner stays up and the cafe music plays on into the results screen.
bool cafeLevelWonAdPlacement() {
    if (!isFullscreenAdDue(++wonLevels.cafe)) return false;
    SoundManager::sharedSoundManager()->stopMusic();
    bannerRemoval();
    chooseLevelEndFullscreenAd();
    return true;
}

bool minigameLevelEndInterstitialPlacement() {
    if (!isFullscreenAdDue(++wonLevels.minigame)) return false;
    chooseLevelEndFullscreenAd();
    return true;
}
