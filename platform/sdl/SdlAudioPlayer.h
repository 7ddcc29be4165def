#pragma once
// The desktop audio player, mixed by SDL2_mixer. Music streams from its file
// through the mixer's own decoders (MP3 and Ogg), so starting it costs no
// decoding; a file they cannot read (M4A) is decoded whole and plays on a
// reserved channel instead. Effects are decoded once into PCM and play on any
// free channel.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Services.h"

namespace sdl {

class SdlAudioPlayer final : public eng::AudioPlayer {
public:
    // Opens the sound device (honouring SDL_AUDIODRIVER). Without a usable device,
    // or while another player is open, logs one line and returns a silent player
    // whose every call does nothing. Never null.
    static std::unique_ptr<SdlAudioPlayer> open();
    ~SdlAudioPlayer() override;
    SdlAudioPlayer(const SdlAudioPlayer&) = delete;
    SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

    // True when the device is open and sounds are really mixed.
    bool isLive() const { return live; }

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    // Pitch is accepted but not applied: effects always play at their own speed.
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void setEffectsVolume(float volume) override;
    void pauseAll() override;
    void resumeAll() override;
    // Silences (or restores) every sound at once, music too, whatever volumes the
    // game sets.
    void setMuted(bool muted) override;

private:
    struct Sound;
    struct Music;

    explicit SdlAudioPlayer(bool live);
    // Decoded sound for an asset name, loaded on first use; null (logged once) on failure.
    std::shared_ptr<Sound> load(const std::string& file);
    // Starts SOUND on CHANNEL (-1: any free effect channel); the channel used, or -1.
    int start(int channel, const std::shared_ptr<Sound>& sound, bool loop);
    // The music of an asset name, kept while it is the current music; false (logged
    // once) when neither the mixer nor the decoder can read it.
    bool loadMusic(const std::string& file);
    void haltMusic();
    void applyEffectVolume(int channel);

    bool live = false;
    bool backgrounded = false;
    bool musicPausedByGame = false;
    bool muted = false;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    unsigned lastHandle = 0;
    std::string musicFile;
    std::unique_ptr<Music> music;
    std::map<std::string, std::shared_ptr<Sound>> cache;
    std::set<std::string> failed;
    // What each mixer channel last started, kept alive while the mixer may read it.
    std::vector<std::shared_ptr<Sound>> channelSound;
    std::vector<float> channelGain;
};

}  // namespace sdl
