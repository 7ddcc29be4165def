/*
 * Stands in for an audio player until one is attached, keeping the wanted state rather than a list
 * of calls. While real is null, a later request overwrites the earlier one in its field, and
 * attach replays what is left; with a player attached, calls pass straight to it and the fields
 * stay as they were.
 */
#include "platform/common/DeferredAudio.h"

namespace platform {

void DeferredAudio::attach(std::unique_ptr<eng::AudioPlayer> player) {
    real = std::move(player);
    if (!real) return;
    // Mute and volumes go in before the music, so that it starts at the right loudness.
    if (muted) real->setMuted(true);
    if (musicVolume) real->setMusicVolume(*musicVolume);
    if (effectsVolume) real->setEffectsVolume(*effectsVolume);
    if (musicOn) {
        real->playMusic(musicFile, musicLoop);
        if (musicPaused) real->pauseMusic();
    }
    // Comes last, so that it also covers music started just above.
    if (backgrounded) real->pauseAll();
}

void DeferredAudio::playMusic(const std::string& file, bool loop) {
    if (real) return real->playMusic(file, loop);
    musicFile = file;
    musicLoop = loop;
    musicOn = true;
    // New music starts unpaused, even after a pauseMusic for the old one.
    musicPaused = false;
}

void DeferredAudio::stopMusic(bool release) {
    if (real) return real->stopMusic(release);
    musicOn = musicPaused = false;
}

void DeferredAudio::pauseMusic() {
    if (real) return real->pauseMusic();
    musicPaused = true;
}

void DeferredAudio::resumeMusic() {
    if (real) return real->resumeMusic();
    musicPaused = false;
}

bool DeferredAudio::isMusicPlaying() const {
    if (real) return real->isMusicPlaying();
    return musicOn && !musicPaused && !backgrounded;
}

void DeferredAudio::setMusicVolume(float volume) {
    if (real) return real->setMusicVolume(volume);
    musicVolume = volume;
}

unsigned DeferredAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                   float gain) {
    return real ? real->playEffect(file, loop, pitch, pan, gain) : 0;
}

void DeferredAudio::setEffectsVolume(float volume) {
    if (real) return real->setEffectsVolume(volume);
    effectsVolume = volume;
}

void DeferredAudio::pauseAll() {
    if (real) return real->pauseAll();
    backgrounded = true;
}

void DeferredAudio::resumeAll() {
    if (real) return real->resumeAll();
    backgrounded = false;
}

void DeferredAudio::setMuted(bool mute) {
    if (real) return real->setMuted(mute);
    muted = mute;
}

}  // namespace platform
