#pragma once
// Sound as the desktop loads it: the shared module "audio" (the mixer and the
// decoders, the heaviest libraries of the program), loaded after the window
// shows its first frame.
#include <memory>

#include "engine/Services.h"

struct AudioModule {
    // Opens the sound device: the mixing player, or a silent one (one log line)
    // when there is no device. Never null.
    std::unique_ptr<eng::AudioPlayer> (*open)();
};

// The module's name and its entry, a C function taking nothing and returning
// const AudioModule*.
inline constexpr const char* kAudioModule = "audio";
inline constexpr const char* kAudioModuleEntry = "brewhaven_audio_module";
