#pragma once
// Every piece of music and every sound effect of the game, one operation each,
// so that screens never name a sound file. Missing files are the audio player's
// concern: they play nothing and the game goes on.
#include <string>

class SoundTimerObject;

class SoundManager {
public:
    // The one manager, made on first use (clearing the paused marker) and never destroyed.
    static SoundManager* sharedSoundManager();

    // --- music: each records its file as musicFile, replacing what plays ---
    // Menu music "Title.mp3", looping.
    void playMenuBGM();
    // Cafe level music "Ingame.ogg", looping.
    void playSfxGame_Ingame();
    // Minigame music "BH_Background.ogg", looping.
    void playBGM();
    // Park music "park_bg.mp3", looping.
    void playParkBGM();
    // FILE as music, looping.
    void playBgm(const char* file);
    // FILE as music, played once.
    void playBgm2(const char* file);

    // --- effects: fire and forget, overlapping, never stopped by a later one ---
    // Button click "click_button.mp3".
    void playSfxMenuButton();
    // Cup put down or drag begun, "swoosh.mp3".
    void playSfxswoosh();
    // Coffee shots added, "coffee.mp3".
    void playSfxcoffee();
    // Milk or tea added, "Soup_FX.mp3".
    void playSfxSoup();
    // Syrup added, "Squeeze.mp3".
    void playSfxSqueeze();
    // Cream added, "Whip_cream.mp3".
    void playSfxWhip_cream();
    // Cake added, "Pork_FX.mp3".
    void playSfxPork();
    // Order thrown away, "Garbage_bin.mp3".
    void playSfxGarbage_bin();
    // Customer orders, "order.mp3".
    void playSfxOrder();
    // Customer voice "thanks_male.mp3".
    void playSfxthanks_male();
    // Customer voice "woo_hoo.mp3".
    void playSfxwoo_hoo();
    // Customer voice "yum.mp3".
    void playSfxyum();
    // Customer voice "Thank_you.mp3".
    void playSfxThank_you();
    // Customer voice "Cool_male.mp3".
    void playSfxCool_male();
    // Level complete, "Level_Up.mp3".
    void playSfxLevel_Up();
    // Game over, "Game_Over.mp3".
    void playSfxGame_Over();
    // Minigame girl changes belt, "BH_girl_change_position.mp3".
    void play_BH_girl_change_position();
    // Cupcake caught, "BH_land_in_basket.mp3".
    void play_BH_land_in_basket();
    // Cupcake dropped, "BH_splat.m4a".
    void play_BH_splat();
    // FILE as an effect; "none" plays nothing and logs an error line.
    void playSfx(const char* file);

    // --- music control ---
    // Stops the music and drops its decoded data; musicFile is kept.
    void stopBgm();
    // Pauses the music channel, whatever plays on it.
    void pauseTitleBgm();
    // Resumes the paused music channel.
    void resumeTitleBgm();
    // Whether the audio player reports music playing.
    bool isBGMPlaying();
    // Logs, then plays musicFile again from its start, looping.
    void resumeBGM();
    // Music volume, 0.0 to 1.0.
    void setBgmVolume(float volume);
    // Effects volume, 0.0 to 1.0.
    void setSfxVolume(float volume);
    // Music 0.3, then effects 0.25.
    void setVolumeToStandard();
    // Music 0.0, then effects 0.0.
    void setVolumeToZero();
    // Sets the one-shot paused marker.
    void triggerBGMPause();
    // Returns the paused marker and clears it, so it answers true once per trigger.
    bool hasBGMBeenPaused();
    // Restarts musicFile 2.0 s from now (on the global scheduler); at most one pending.
    void scheduleBGM();

    // File of the music started last; empty until a music operation runs.
    const std::string& musicFile() const { return currentMusicFile; }
    // While set, stopBgm does nothing and the next ask for music (which clears it)
    // leaves the music that plays going when it names the same file: a screen built
    // again in a new frame keeps its music, neither stopped nor restarted.
    void keepMusicGoing(bool keep) { keepMusic = keep; }

private:
    SoundManager() = default;
    void playMusic(const char* file, bool loop);
    void playEffect(const char* file);

    std::string currentMusicFile;
    bool keepMusic = false;
    static SoundManager* m_sharedManager;
    static bool m_BGMHasBeenPaused;
    // Carrier of scheduleBGM's timer, made on first need and never released.
    static SoundTimerObject* m_soundTimerObj;
};

// The click of a screen's button: the one manager's playSfxMenuButton.
void click();
