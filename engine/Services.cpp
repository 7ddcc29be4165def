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
    // Returns 0, the handle that means nothing plays.
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void setEffectsVolume(float) override {}
};

class NullBrowser final : public Browser {
public:
    bool open(const std::string&) override { return false; }
};

class NullAdColony final : public AdColonyService {
public:
    void setGdprConsent(bool) override {}
    void initialise() override {}
    int zoneStatus(const std::string&) override { return 0; }
    void showZone(const std::string&) override {}
};

class NullAdMob final : public AdMobService {
public:
    void initialise() override {}
    void load(const std::string&) override {}
    bool isLoaded(const std::string&) override { return false; }
    void show(const std::string&) override {}
    void hide(const std::string&) override {}
};

class NullMoPub final : public MoPubService {
public:
    void startupBanner() override {}
    void showBanner() override {}
    void hideBanner() override {}
    void showFullscreen() override {}
};

// Keeps values in memory only; used when no platform store is installed.
class MemorySettings final : public SettingsStore {
public:
    // A fractional value loses its fraction: after setFloat(key, 2.7f) this gives 2.
    int getInt(const std::string& key) override {
        auto it = values.find(key);
        return it == values.end() ? 0 : static_cast<int>(it->second);
    }
    float getFloat(const std::string& key) override {
        auto it = values.find(key);
        return it == values.end() ? 0.0f : static_cast<float>(it->second);
    }
    // Goes through getInt, so a stored 0.5 truncates to 0 and reads as false.
    bool getBool(const std::string& key) override { return getInt(key) != 0; }
    void setInt(const std::string& key, int value) override { values[key] = value; }
    void setFloat(const std::string& key, float value) override { values[key] = value; }
    void setBool(const std::string& key, bool value) override { values[key] = value ? 1 : 0; }
    bool flush() override { return true; }

private:
    // One map serves the three types, so a key written as one can be read as another, and the last
    // write wins whatever its type.
    std::map<std::string, double> values;
};

Services& installed() {
    static Services s;
    return s;
}

// The installed service, or FALLBACK's one silent stand-in when the platform left it out.
template <class Fallback, class Service>
Service& installedOr(Service* service) {
    // The static keeps its state between calls, which is what lets MemorySettings remember its
    // values. It is built on the first call for this pair of types, even when a real service is
    // installed.
    static Fallback fallback;
    return service ? *service : fallback;
}

}  // namespace

void installServices(const Services& services) { installed() = services; }

AudioPlayer& audio() { return installedOr<NullAudio>(installed().audio); }
Browser& browser() { return installedOr<NullBrowser>(installed().browser); }
AdColonyService& adColony() { return installedOr<NullAdColony>(installed().adColony); }
AdMobService& adMob() { return installedOr<NullAdMob>(installed().adMob); }
MoPubService& moPub() { return installedOr<NullMoPub>(installed().moPub); }
SettingsStore& settings() { return installedOr<MemorySettings>(installed().settings); }

int randomInt() { return installedOr<GameRandom>(installed().random).next(); }

// Names the same fallback type as randomInt(), so both reach one GameRandom object and the seed
// affects the later draws.
void seedRandom(unsigned seed) { installedOr<GameRandom>(installed().random).seed(seed); }

}  // namespace eng
