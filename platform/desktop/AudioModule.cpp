/*
 * Exports one C entry returning a static table whose opener makes the SDL audio player.
 */
#include "platform/desktop/AudioModule.h"

#include "platform/sdl/SdlAudioPlayer.h"

namespace {

std::unique_ptr<eng::AudioPlayer> openPlayer() { return sdl::SdlAudioPlayer::open(); }

}  // namespace

extern "C" const AudioModule* brewhaven_audio_module() {
    static const AudioModule module{openPlayer};
    return &module;
}
