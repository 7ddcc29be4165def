#pragma once
// The game's services as a backend with devices of its own (the desktop's
// window, the page) installs them: one wiring for both, so neither spells out
// the service list again.
#include "engine/Services.h"

namespace platform {

// What a backend's devices give the game: its sound (null when it has none, which the
// engine's silent stand-in then takes), browser, ads, store and generator (all borrowed;
// the backend keeps them alive while they are installed).
struct Devices {
    eng::AudioPlayer* audio;
    eng::Browser& browser;
    eng::AdNetwork& ads;
    eng::SettingsStore& settings;
    eng::Random& random;
};

// DEVICES as the engine's service set, for installServices or for a trace to wrap.
eng::Services deviceServices(const Devices& devices);

// Logs "scene NAME" as each scene enters (the --log-input view of a session); returns
// the listener's id for eng::Stage::removeSceneEnterListener.
int logSceneEntries();

}  // namespace platform
