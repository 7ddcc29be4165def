#include "engine/Services.h"

#include <map>

#include "engine/GameRandom.h"

namespace eng {
namespace {

// Silent stand-ins so that a platform may leave any service out.
class NullAudio final : public AudioPlayer {
public:
    void playMusic(const std::string&, bool) override {}
    void stopMusic(bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return false; }
    void setMusicVolume(float) override {}
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void setEffectsVolume(float) override {}
};

class NullBrowser final : public Browser {
public:
    bool open(const std::string&) override { return false; }
};

class NullAds final : public AdNetwork {
public:
    void setConsent(const std::string&, bool) override {}
    void initialise(const std::string&) override {}
    void startUp(const AdUnit&) override {}
    void load(const AdUnit&) override {}
    bool isLoaded(const AdUnit&) override { return false; }
    int status(const AdUnit&) override { return 0; }
    void show(const AdUnit&) override {}
    void hide(const AdUnit&) override {}
};

// Keeps values in memory only; used when no platform store is installed.
class MemorySettings final : public SettingsStore {
public:
    int getInt(const std::string& key) override {
        auto it = values.find(key);
        return it == values.end() ? 0 : static_cast<int>(it->second);
    }
    float getFloat(const std::string& key) override {
        auto it = values.find(key);
        return it == values.end() ? 0.0f : static_cast<float>(it->second);
    }
    // Goes through getInt, which drops the fraction, so a stored 0.5 reads false.
    bool getBool(const std::string& key) override { return getInt(key) != 0; }
    void setInt(const std::string& key, int value) override { values[key] = value; }
    void setFloat(const std::string& key, float value) override { values[key] = value; }
    void setBool(const std::string& key, bool value) override { values[key] = value ? 1 : 0; }
    bool flush() override { return true; }

private:
    // One map serves all three types: a double holds every 32-bit int and every float exactly, and
    // a stored 2.75 read as an int gives 2.
    std::map<std::string, double> values;
};

Services& installed() {
    static Services s;
    return s;
}

// The installed service, or FALLBACK's one silent stand-in when the platform left it out.
template <class Fallback, class Service>
Service& installedOr(Service* service) {
    // One object for each Fallback and Service pair, built on the first call even when a service
    // is installed; it persists between calls, which lets MemorySettings keep its values.
    static Fallback fallback;
    return service ? *service : fallback;
}

}  // namespace

void installServices(const Services& services) { installed() = services; }

AudioPlayer& audio() { return installedOr<NullAudio>(installed().audio); }
Browser& browser() { return installedOr<NullBrowser>(installed().browser); }
AdNetwork& ads() { return installedOr<NullAds>(installed().ads); }
SettingsStore& settings() { return installedOr<MemorySettings>(installed().settings); }

int randomInt() { return installedOr<GameRandom>(installed().random).next(); }

void seedRandom(unsigned seed) { installedOr<GameRandom>(installed().random).seed(seed); }

}  // namespace eng
