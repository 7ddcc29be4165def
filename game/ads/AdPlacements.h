#pragma once
// Which ad calls the game makes, in which order and under which condition; the
// networks are named here, as data for the one ad port. No ad call reports a
// failure: an empty network simply shows nothing.

// Levels won since the process started, per game; never saved. Every third win
// of a game earns a full-screen ad.
struct WonLevels {
    int cafe = 0;
    int minigame = 0;
};
inline WonLevels wonLevels;

// Once per process, before the first scene: AdColony consent and start, AdMob
// start, the MoPub start-up banner, then AdMob loads "home" and "gameover".
void startupAdPlacement();
// Main menu entering the stage: loads AdMob "gameover" unless it is loaded already.
void mainMenuAdPlacement();
// Difficulty screen entering the stage: shows the MoPub banner, then loads "gameover" as above.
void difficultyScreenAdPlacement();
// Level scene built: shows AdMob "home", and hides the MoPub banner when "home" has an
// ad, shows it otherwise, so one banner is up during play.
void gameplayBannerPlacement();
// Level over: hides the MoPub banner, then AdMob "home".
void bannerRemoval();
// Shows one full-screen ad: the AdColony "video" zone when its status is not 0, else
// AdMob "gameover" when loaded, else a MoPub full-screen ad.
void chooseLevelEndFullscreenAd();

// Whether a game's WINS-th won level (1 for the first) earns a full-screen ad: every third.
bool isFullscreenAdDue(int wins);
// Cafe level won: counts it in wonLevels.cafe; on every third win stops the music,
// removes the banners and shows a full-screen ad. Returns whether it did.
bool cafeLevelWonAdPlacement();
// Minigame level won (music and banners already gone): counts it in wonLevels.minigame
// and shows a full-screen ad on every third. Returns whether it did.
bool minigameLevelEndInterstitialPlacement();
