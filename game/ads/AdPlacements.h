#pragma once
// Which ad calls the game makes, in which order and under which condition. The
// ad services report no failures: an empty service simply shows nothing.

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

// Whether the won-level count WON_LEVELS (1 for the first win) earns a full-screen ad: every third.
bool isFullscreenAdDue(int wonLevels);
// Cafe level won: counts it in GameEngine::GAME_LEVEL_UP; on every third win stops the
// music, removes the banners and shows a full-screen ad. Returns whether it did.
bool cafeLevelWonAdPlacement();
// Minigame level won (music and banners already gone): counts it in
// GameEngine::EG_GAME_LEVEL_UP and shows a full-screen ad on every third. Returns whether it did.
bool minigameLevelEndInterstitialPlacement();
