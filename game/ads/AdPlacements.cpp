#include "ads/AdPlacements.h"

#include "engine/Services.h"
#include "sound/SoundManager.h"

namespace {
// AdMob "home" is the in-play banner; "gameover" is loaded ahead and serves as a
// full-screen ad; "video" is the AdColony zone.
const char* const kBannerUnit = "home";
const char* const kFullscreenUnit = "gameover";
const char* const kVideoZone = "video";

void loadFullscreenUnitIfMissing() {
    if (!eng::adMob().isLoaded(kFullscreenUnit)) eng::adMob().load(kFullscreenUnit);
}
}  // namespace

void startupAdPlacement() {
    eng::adColony().setGdprConsent(true);
    eng::adColony().initialise();
    eng::adMob().initialise();
    eng::moPub().startupBanner();
    eng::adMob().load(kBannerUnit);
    eng::adMob().load(kFullscreenUnit);
}

void mainMenuAdPlacement() { loadFullscreenUnitIfMissing(); }

void difficultyScreenAdPlacement() {
    eng::moPub().showBanner();
    loadFullscreenUnitIfMissing();
}

void gameplayBannerPlacement() {
    eng::adMob().show(kBannerUnit);
    if (eng::adMob().isLoaded(kBannerUnit)) {
        eng::moPub().hideBanner();
    } else {
        eng::moPub().showBanner();
    }
}

void bannerRemoval() {
    eng::moPub().hideBanner();
    eng::adMob().hide(kBannerUnit);
}

void chooseLevelEndFullscreenAd() {
    if (eng::adColony().zoneStatus(kVideoZone) != 0) {
        eng::adColony().showZone(kVideoZone);
    } else if (eng::adMob().isLoaded(kFullscreenUnit)) {
        eng::adMob().show(kFullscreenUnit);
    } else {
        eng::moPub().showFullscreen();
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
