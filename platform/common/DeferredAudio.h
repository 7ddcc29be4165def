#pragma once
// The game's audio player while the real one cannot be had yet (the desktop's
// sound module still loading, a page's device before the first touch): it remembers
// what the music should be doing and the volumes, and hands that over when
// the real player arrives. Effects asked for before then are not played (a
// sound that late would be out of step with what caused it).
#include <memory>
#include <optional>
#include <string>

#include "engine/Services.h"

namespace platform {

class DeferredAudio final : public eng::AudioPlayer {
public:
    // Hands every call to PLAYER from now on, after bringing it to the state the
    // calls so far asked for. A second player replaces the first.
    void attach(std::unique_ptr<eng::AudioPlayer> player);
    bool attached() const { return real != nullptr; }

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void setEffectsVolume(float volume) override;
    void pauseAll() override;
    void resumeAll() override;
    void setMuted(bool muted) override;

private:
    std::unique_ptr<eng::AudioPlayer> real;
    // What was asked for before the real player came.
    std::string musicFile;
    bool musicLoop = false, musicOn = false, musicPaused = false, backgrounded = false;
    bool muted = false;
    std::optional<float> musicVolume, effectsVolume;
};

}  // namespace platform
