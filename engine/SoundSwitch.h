#pragma once
// The player's switch for all sound. Off silences the audio player (its volumes
// stay as the game set them) and is kept in the settings store, so the next
// launch starts silent too. The desktop's M key and the game's sound buttons
// both turn it, so whichever the player used, the other shows the same.
#include <functional>

namespace eng {

class SettingsStore;

// The settings key that keeps the switch, true while all sound is off; the desktop
// kept it first, and players' saves hold it under this name.
inline constexpr const char* kSoundOffKey = "desktopMuted";

// Whether all sound is off, as STORE keeps it (the installed store when not given).
bool soundMuted();
bool soundMuted(SettingsStore& store);
// Turns all sound off or on: tells the audio player, writes the choice to STORE (the
// installed store when not given) and flushes it, logs "sound: muted" or "sound: on"
// and tells every listener.
void setSoundMuted(bool muted);
void setSoundMuted(bool muted, SettingsStore& store);
// Calls LISTENER with the new state after every change; returns its id for removal.
int addSoundSwitchListener(std::function<void(bool muted)> listener);
// Removes listener ID; an id that is not listening does nothing.
void removeSoundSwitchListener(int id);

}  // namespace eng
