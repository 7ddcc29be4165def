/*
 * Plays music and sound effects through SDL_mixer. Effects are decoded whole, cached by file name
 * and played on a free channel of the effect group. Music is streamed when the mixer can read the
 * file; otherwise its decoded sound plays on channel 0, so the music controls act on both the
 * stream and that channel. Pausing by the game and pausing for the background are kept as separate
 * flags, so music the game paused stays paused after a return to the foreground. A player without
 * a device is silent: its calls do nothing and report failure.
 */
#include "platform/sdl/SdlAudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/sdl/FfmpegDecoder.h"

namespace sdl {
namespace {

constexpr int kMusicChannel = 0;
// Effect channels carry this mixer tag, so a free one is found without touching the music.
constexpr int kEffectGroup = 1;
// The channel count starts here and doubles on demand, 32, 64, 128, 256, where it stops.
constexpr int kFirstChannelCount = 32;
constexpr int kMaxChannelCount = 256;

// The mixer is global to the process, so one live player at a time may own it; open sets this and
// the destructor clears it.
bool deviceTaken = false;

float clampUnit(float v) {
    if (!(v > 0.0f)) return 0.0f;  // also catches NaN
    return std::min(v, 1.0f);
}

// Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64.
int mixVolume(float v) { return static_cast<int>(std::lround(clampUnit(v) * MIX_MAX_VOLUME)); }

// Passing -1 asks for the count without changing it.
int channelCount() { return Mix_AllocateChannels(-1); }

}  // namespace

// The chunk points into pcm's samples, so pcm must not change once the chunk exists. The
// destructor body frees the chunk before the members, and with them the samples, are destroyed.
struct SdlAudioPlayer::Sound {
    DecodedSound pcm;
    Mix_Chunk* chunk = nullptr;
    Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    // The mixer halts any channel still playing the chunk before it is freed.
    ~Sound() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

// Music read a piece at a time by the mixer, or, for a file its decoders do not
// take, the whole decoded sound.
struct SdlAudioPlayer::Music {
    // Compared by loadMusic to reuse music that is already loaded; after a successful load either
    // stream or decoded is set, not both.
    std::string file;
    Mix_Music* stream = nullptr;
    std::shared_ptr<Sound> decoded;
    Music() = default;
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;
    ~Music() {
        if (stream) Mix_FreeMusic(stream);
    }
};

// Does not return null: each failure yields a silent player, so callers need no special case for a
// machine without sound.
std::unique_ptr<SdlAudioPlayer> SdlAudioPlayer::open() {
    auto silent = [] { return std::unique_ptr<SdlAudioPlayer>(new SdlAudioPlayer(false)); };
    if (deviceTaken) {
        eng::log("audio: the sound device is already in use; sound is off");
        return silent();
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        eng::log("audio: no sound device (%s); sound is off", SDL_GetError());
        return silent();
    }
    // No format changes allowed: SDL converts to the device, our chunks stay 44.1 kHz stereo.
    if (Mix_OpenAudioDevice(FfmpegDecoder::kSampleRate, AUDIO_S16SYS, FfmpegDecoder::kChannels,
                            1024, nullptr, 0) != 0) {
        eng::log("audio: cannot open the sound device (%s); sound is off", Mix_GetError());
        // Balances the successful init above, since a silent player's destructor does not quit the
        // subsystem.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silent();
    }
    Mix_AllocateChannels(kFirstChannelCount);
    // Reserves channel 0 for music, while the group call below tags channels 1 to 31 for effects.
    Mix_ReserveChannels(1);
    Mix_GroupChannels(kMusicChannel + 1, kFirstChannelCount - 1, kEffectGroup);
    deviceTaken = true;
    return std::unique_ptr<SdlAudioPlayer>(new SdlAudioPlayer(true));
}

SdlAudioPlayer::SdlAudioPlayer(bool live) : live(live) {
    if (!live) return;
    channelSound.resize(kFirstChannelCount);
    channelGain.assign(kFirstChannelCount, 1.0f);
    Mix_Volume(-1, MIX_MAX_VOLUME);
}

// The order matters: playback stops, then music and chunks are freed, and the mixer closes last
// because freeing them still needs it.
SdlAudioPlayer::~SdlAudioPlayer() {
    if (!live) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    music.reset();
    channelSound.clear();
    cache.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceTaken = false;
}

// Each outcome is remembered by file name, so a sound is decoded once while cached and a bad file
// is logged once and then refused at once.
std::shared_ptr<SdlAudioPlayer::Sound> SdlAudioPlayer::load(const std::string& file) {
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    if (failed.count(file)) return nullptr;
    auto reject = [&](const std::string& reason) {
        failed.insert(file);
        eng::log("audio: cannot play %s (%s)", file.c_str(), reason.c_str());
        return std::shared_ptr<Sound>();
    };
    std::string path = eng::assetPath(file);
    if (path.empty()) return reject("not found");
    auto sound = std::make_shared<Sound>();
    std::string error;
    if (!FfmpegDecoder().decode(path, sound->pcm, error)) return reject(error);
    if (!sound->pcm.warning.empty())
        eng::log("audio: %s is %s; playing what is there", file.c_str(),
                 sound->pcm.warning.c_str());
    // QuickLoad borrows the buffer; the Sound keeps it alive as long as the chunk.
    auto bytes = static_cast<Uint32>(sound->pcm.samples.size() * sizeof(int16_t));
    sound->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound->pcm.samples.data()), bytes);
    if (!sound->chunk) return reject(Mix_GetError());
    cache[file] = sound;
    return sound;
}

// The channel keeps its own reference, so a sound outlives its removal from the cache while it
// plays. The reference is replaced after the mixer has switched chunks, so the old sound is not
// freed while still in use. A sound started in the background is paused at once and waits for
// resumeAll.
int SdlAudioPlayer::start(int channel, const std::shared_ptr<Sound>& sound, bool loop) {
    if (Mix_PlayChannel(channel, sound->chunk, loop ? -1 : 0) < 0) return -1;
    channelSound[static_cast<size_t>(channel)] = sound;
    if (backgrounded) Mix_Pause(channel);
    return channel;
}

void SdlAudioPlayer::applyEffectVolume(int channel) {
    // The two factors multiply: effects volume 0.5 and gain 0.5 give 32 of 128. Keeping the gain
    // per channel lets a later volume change keep the balance between effects.
    Mix_Volume(channel, mixVolume(effectsVolume * channelGain[static_cast<size_t>(channel)]));
}

// The same file again costs nothing. Otherwise the old music is freed before the new one is tried,
// so a failure leaves none loaded.
bool SdlAudioPlayer::loadMusic(const std::string& file) {
    if (music && music->file == file) return true;
    music.reset();
    if (failed.count(file)) return false;
    auto next = std::make_unique<Music>();
    next->file = file;
    std::string path = eng::assetPath(file);
    if (!path.empty()) next->stream = Mix_LoadMUS(path.c_str());
    if (!next->stream) {
        // An unresolved path lands here too; load then logs it and marks it failed, so the next
        // call stops early.
        next->decoded = load(file);
        if (!next->decoded) return false;
    }
    music = std::move(next);
    return true;
}

// Either path may be the one playing, and halting an idle one does nothing.
void SdlAudioPlayer::haltMusic() {
    Mix_HaltMusic();
    Mix_HaltChannel(kMusicChannel);
}

void SdlAudioPlayer::playMusic(const std::string& file, bool loop) {
    if (!live) return;
    haltMusic();
    // Recorded even if loading fails, so that stopMusic knows which cache entry to drop.
    musicFile = file;
    musicPausedByGame = false;
    if (!loadMusic(file)) return;
    if (music->stream) {
        Mix_VolumeMusic(muted ? 0 : mixVolume(musicVolume));
        if (Mix_PlayMusic(music->stream, loop ? -1 : 0) == 0 && backgrounded) Mix_PauseMusic();
        return;
    }
    // Mute needs no check here, because the master volume already silences this channel.
    Mix_Volume(kMusicChannel, mixVolume(musicVolume));
    start(kMusicChannel, music->decoded, loop);
}

void SdlAudioPlayer::stopMusic(bool release) {
    if (!live) return;
    haltMusic();
    musicPausedByGame = false;
    if (!release) return;
    // A decoded track is held by the channel, the music object and the cache; its samples are
    // freed once these three and any effect channel let go.
    channelSound[kMusicChannel].reset();
    music.reset();
    cache.erase(musicFile);
    musicFile.clear();
}

void SdlAudioPlayer::pauseMusic() {
    if (!live) return;
    musicPausedByGame = true;
    Mix_PauseMusic();
    Mix_Pause(kMusicChannel);
}

void SdlAudioPlayer::resumeMusic() {
    if (!live) return;
    musicPausedByGame = false;
    // While in the background just the flag changes; resumeAll then starts the music.
    if (backgrounded) return;
    Mix_ResumeMusic();
    Mix_Resume(kMusicChannel);
}

bool SdlAudioPlayer::isMusicPlaying() const {
    if (!live) return false;
    // The mixer counts paused music as playing, hence the second test in each pair.
    return (Mix_PlayingMusic() && !Mix_PausedMusic()) ||
           (Mix_Playing(kMusicChannel) && !Mix_Paused(kMusicChannel));
}

void SdlAudioPlayer::setMusicVolume(float volume) {
    if (!live) return;
    musicVolume = clampUnit(volume);
    Mix_VolumeMusic(muted ? 0 : mixVolume(musicVolume));
    Mix_Volume(kMusicChannel, mixVolume(musicVolume));
}

// SDL_mixer plays at the recorded pitch; the game asks only for 1.0 anyway.
unsigned SdlAudioPlayer::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan,
                                    float gain) {
    // Zero means that nothing was started, so it is not used as a handle.
    if (!live) return 0;
    auto sound = load(file);
    if (!sound) return 0;
    int channel = Mix_GroupAvailable(kEffectGroup);
    if (channel < 0) {
        // With every effect channel busy the count doubles, up to the limit. New channels must
        // join the group to be found, and both vectors must grow with them because start and
        // applyEffectVolume index by channel.
        int count = channelCount();
        if (count >= kMaxChannelCount) return 0;
        int grown = Mix_AllocateChannels(std::min(count * 2, kMaxChannelCount));
        Mix_GroupChannels(count, grown - 1, kEffectGroup);
        channelSound.resize(static_cast<size_t>(grown));
        channelGain.resize(static_cast<size_t>(grown), 1.0f);
        channel = Mix_GroupAvailable(kEffectGroup);
        if (channel < 0) return 0;
    }
    // Gain, volume and panning are set before start, so the first samples are already heard
    // correctly.
    channelGain[static_cast<size_t>(channel)] = clampUnit(gain);
    applyEffectVolume(channel);
    float p = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    // Panning lowers the far side and leaves the near one full: -0.5 gives left 255 and right 128,
    // 0 gives 255 on both.
    auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    if (start(channel, sound, loop) < 0) return 0;
    // Skips 0 when the counter wraps, since 0 stands for failure.
    if (++lastHandle == 0) ++lastHandle;
    return lastHandle;
}

// The flag is stored even on a silent player. musicVolume is left alone, so unmuting restores the
// level last set.
void SdlAudioPlayer::setMuted(bool mute) {
    muted = mute;
    if (!live) return;
    // The master volume reaches every channel; streamed music has a volume of its own.
    Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
    Mix_VolumeMusic(muted ? 0 : mixVolume(musicVolume));
}

void SdlAudioPlayer::setEffectsVolume(float volume) {
    if (!live) return;
    effectsVolume = clampUnit(volume);
    // Starts after the music channel and reaches idle channels too; playEffect sets the volume
    // again when it takes one.
    for (int channel = kMusicChannel + 1; channel < channelCount(); ++channel)
        applyEffectVolume(channel);
}

// The flag also makes music and effects started from now on begin paused.
void SdlAudioPlayer::pauseAll() {
    if (!live) return;
    backgrounded = true;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void SdlAudioPlayer::resumeAll() {
    if (!live) return;
    backgrounded = false;
    for (int channel = 0; channel < channelCount(); ++channel) {
        // Music the game paused stays paused here, as it does for the stream below; resumeMusic is
        // what starts it again.
        if (channel == kMusicChannel && musicPausedByGame) continue;
        Mix_Resume(channel);
    }
    if (!musicPausedByGame) Mix_ResumeMusic();
}

}  // namespace sdl
