/*
 * Keeps the mute choice in a settings store, not in a variable of its own, and passes each change
 * on to the audio player and the registered listeners.
 */
#include "engine/SoundSwitch.h"

#include <map>
#include <utility>

#include "engine/Log.h"
#include "engine/Services.h"

namespace eng {
namespace {

struct Listeners {
    std::map<int, std::function<void(bool)>> all;
    int last = 0;
};

Listeners& listeners() {
    static Listeners l;
    return l;
}

}  // namespace

bool soundMuted() { return soundMuted(settings()); }

bool soundMuted(SettingsStore& store) { return store.getBool(kSoundOffKey); }

void setSoundMuted(bool muted) { setSoundMuted(muted, settings()); }

void setSoundMuted(bool muted, SettingsStore& store) {
    audio().setMuted(muted);
    store.setBool(kSoundOffKey, muted);
    store.flush();
    log("sound: %s", muted ? "muted" : "on");
    // A copy: a listener may remove itself (its button leaving the stage).
    std::map<int, std::function<void(bool)>> now = listeners().all;
    // Ids only grow, so listeners run in the order they were added; one removed during the round
    // still gets this call.
    for (auto& [id, listener] : now) listener(muted);
}

int addSoundSwitchListener(std::function<void(bool muted)> listener) {
    Listeners& l = listeners();
    // Ids start at 1 and are not reused after a removal.
    l.all[++l.last] = std::move(listener);
    return l.last;
}

void removeSoundSwitchListener(int id) { listeners().all.erase(id); }

}  // namespace eng
