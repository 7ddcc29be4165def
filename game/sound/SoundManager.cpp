/*
 * Turns named requests into calls on the engine's audio player, with music and effects taking
 * separate routes. Music goes through playMusic, which remembers the file so that resumeBGM can
 * start it again. Effects go through playEffect and leave no state here. scheduleBGM hands the
 * restart to a SoundTimerObject, which later calls back into resumeBGM. keepMusicGoing must be
 * called before the stopBgm and the music request it is meant to affect, since that request uses
 * the mark up.
 */
#include "sound/SoundManager.h"

#include <cstring>
#include <utility>

#include "engine/Log.h"
#include "engine/Services.h"
#include "sound/SoundTimerObject.h"

SoundManager* SoundManager::m_sharedManager = nullptr;
bool SoundManager::m_BGMHasBeenPaused = false;
SoundTimerObject* SoundManager::m_soundTimerObj = nullptr;

SoundManager* SoundManager::sharedSoundManager() {
    if (!m_sharedManager) {
        m_BGMHasBeenPaused = false;
        m_sharedManager = new SoundManager();
    }
    return m_sharedManager;
}

void SoundManager::playMusic(const char* file, bool loop) {
    // The mark is cleared whatever happens next, so it covers one request only, even one for
    // another file.
    bool keep = std::exchange(keepMusic, false);
    // With Title.mp3 playing and the mark set, playMenuBGM returns here and the track runs on; a
    // second playMenuBGM starts it again. The loop setting is not compared, so a kept track goes
    // on as it was started.
    if (keep && currentMusicFile == file && eng::audio().isMusicPlaying()) return;
    currentMusicFile = file;
    eng::audio().playMusic(currentMusicFile, loop);
}

// The handle is dropped on purpose: effects always play to their end.
void SoundManager::playEffect(const char* file) {
    eng::audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::playMenuBGM() { playMusic("Title.mp3", true); }
void SoundManager::playSfxGame_Ingame() { playMusic("Ingame.ogg", true); }
void SoundManager::playBGM() { playMusic("BH_Background.ogg", true); }
void SoundManager::playParkBGM() { playMusic("park_bg.mp3", true); }
void SoundManager::playBgm(const char* file) { playMusic(file, true); }
void SoundManager::playBgm2(const char* file) { playMusic(file, false); }

void SoundManager::playSfxMenuButton() { playEffect("click_button.mp3"); }
void SoundManager::playSfxswoosh() { playEffect("swoosh.mp3"); }
void SoundManager::playSfxcoffee() { playEffect("coffee.mp3"); }
void SoundManager::playSfxSoup() { playEffect("Soup_FX.mp3"); }
void SoundManager::playSfxSqueeze() { playEffect("Squeeze.mp3"); }
void SoundManager::playSfxWhip_cream() { playEffect("Whip_cream.mp3"); }
void SoundManager::playSfxPork() { playEffect("Pork_FX.mp3"); }
void SoundManager::playSfxGarbage_bin() { playEffect("Garbage_bin.mp3"); }
void SoundManager::playSfxOrder() { playEffect("order.mp3"); }
void SoundManager::playSfxthanks_male() { playEffect("thanks_male.mp3"); }
void SoundManager::playSfxwoo_hoo() { playEffect("woo_hoo.mp3"); }
void SoundManager::playSfxyum() { playEffect("yum.mp3"); }
void SoundManager::playSfxThank_you() { playEffect("Thank_you.mp3"); }
void SoundManager::playSfxCool_male() { playEffect("Cool_male.mp3"); }
void SoundManager::playSfxLevel_Up() { playEffect("Level_Up.mp3"); }
void SoundManager::playSfxGame_Over() { playEffect("Game_Over.mp3"); }
void SoundManager::play_BH_girl_change_position() { playEffect("BH_girl_change_position.mp3"); }
void SoundManager::play_BH_land_in_basket() { playEffect("BH_land_in_basket.mp3"); }
void SoundManager::play_BH_splat() { playEffect("BH_splat.m4a"); }

void SoundManager::playSfx(const char* file) {
    // The text is compared, so file must not be null.
    if (std::strcmp(file, "none") == 0) {
        eng::log("Error! no sound found! SoundManager::playSfx %s", file);
        return;
    }
    playEffect(file);
}

void SoundManager::stopBgm() {
    // The mark is only read here, so it still holds for the music request that follows.
    if (!keepMusic) eng::audio().stopMusic(true);
}
void SoundManager::pauseTitleBgm() { eng::audio().pauseMusic(); }
void SoundManager::resumeTitleBgm() { eng::audio().resumeMusic(); }
bool SoundManager::isBGMPlaying() { return eng::audio().isMusicPlaying(); }

void SoundManager::resumeBGM() {
    eng::log("---> SoundMngr BGM resume");
    // This bypasses playMusic: the keep mark stays as it was, and a track begun by playBgm2 to
    // play once comes back looping.
    eng::audio().playMusic(currentMusicFile, true);
}

void SoundManager::setBgmVolume(float volume) { eng::audio().setMusicVolume(volume); }
void SoundManager::setSfxVolume(float volume) { eng::audio().setEffectsVolume(volume); }

void SoundManager::setVolumeToStandard() {
    setBgmVolume(0.3f);
    setSfxVolume(0.25f);
}

void SoundManager::setVolumeToZero() {
    setBgmVolume(0.0f);
    setSfxVolume(0.0f);
}

void SoundManager::triggerBGMPause() { m_BGMHasBeenPaused = true; }

bool SoundManager::hasBGMBeenPaused() {
    bool paused = m_BGMHasBeenPaused;
    m_BGMHasBeenPaused = false;
    return paused;
}

void SoundManager::scheduleBGM() {
    // One carrier serves all requests, which lets it recognise a restart that is still pending.
    if (!m_soundTimerObj) m_soundTimerObj = new SoundTimerObject();
    m_soundTimerObj->scheduleRestart();
}

void click() { SoundManager::sharedSoundManager()->playSfxMenuButton(); }
