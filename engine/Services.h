#pragma once
// Platform services the game talks to. Each has a desktop backend and a
// recording fake; the engine only knows these interfaces.
#include <functional>
#include <string>
#include <vector>

namespace eng {

// One music channel plus any number of fire-and-forget effects.
// Files are asset names; a missing or undecodable file logs one line and plays nothing.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    // Starts FILE on the music channel, replacing what plays there.
    virtual void playMusic(const std::string& file, bool loop) = 0;
    // Stops the music; with release, its decoded data is dropped too.
    virtual void stopMusic(bool release) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    // Music volume, 0.0 to 1.0.
    virtual void setMusicVolume(float volume) = 0;
    // Plays FILE as an effect; pitch 1.0 is normal, pan -1..1, gain 0..1.
    // Returns a handle (0 when nothing plays).
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                                float gain) = 0;
    // Effects volume, 0.0 to 1.0.
    virtual void setEffectsVolume(float volume) = 0;
    // Platform-side pause of all output while the app is in the background.
    virtual void pauseAll() {}
    virtual void resumeAll() {}
    // Platform-side silence of every sound (a mute key); the game's volumes stay as set.
    virtual void setMuted(bool /*muted*/) {}
};

// The system web browser.
class Browser {
public:
    virtual ~Browser() = default;
    // Opens an absolute address; refused addresses log one line and return false.
    virtual bool open(const std::string& url) = 0;
};

// How an ad appears: in the banner strip, over the whole screen, or as a video.
enum class AdFormat { Banner, Fullscreen, Video };

// One ad as the game names it: the network that serves it, the network's name for it
// (a unit or a zone; empty for a network's only ad of that format) and its format.
struct AdUnit {
    std::string network;
    std::string name;
    AdFormat format = AdFormat::Banner;
};

// Every ad network the app integrates, behind one port: each call names the network,
// directly or through the ad. No call reports a failure; an ad without a fill shows nothing.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    // Passes the player's GDPR consent to NETWORK.
    virtual void setConsent(const std::string& network, bool consent) = 0;
    // Starts NETWORK; the game does it once, before the first scene.
    virtual void initialise(const std::string& network) = 0;
    // The network's own once-per-process start-up call for AD (what it does is the network's).
    virtual void startUp(const AdUnit& ad) = 0;
    // Fetches AD ahead of showing it.
    virtual void load(const AdUnit& ad) = 0;
    // Whether AD is fetched and ready to show.
    virtual bool isLoaded(const AdUnit& ad) = 0;
    // The network's status of AD (a video zone's); 0 means nothing to show.
    virtual int status(const AdUnit& ad) = 0;
    // Puts AD on screen when the network has one.
    virtual void show(const AdUnit& ad) = 0;
    // Takes AD off the screen; nothing happens when it is not up.
    virtual void hide(const AdUnit& ad) = 0;
};

// The pseudo-random source behind randomInt(); the default is the engine's GameRandom.
class Random {
public:
    virtual ~Random() = default;
    // Restarts the draws from VALUE (a scripted source may ignore it).
    virtual void seed(unsigned value) = 0;
    // A value in 0..2^31-1.
    virtual int next() = 0;
};

// Typed persistent key-value store. Never-written keys read 0, 0.0 or false;
// a boolean read as an integer gives 1 or 0. Writes are visible at once and
// durable after flush().
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual int getInt(const std::string& key) = 0;
    virtual float getFloat(const std::string& key) = 0;
    virtual bool getBool(const std::string& key) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    // Makes every write so far durable in one transaction; false (with a log line) on failure.
    virtual bool flush() = 0;
    // The values to write under some keys, made from the ints stored under them (one each).
    using IntMerge = std::function<std::vector<int>(const std::vector<int>& stored)>;
    // As flush(), but inside the same transaction MERGE first gets the ints stored under KEYS
    // as they are now and its answer is written under them: another copy of the game's writes
    // there are merged, never written over. A merge that cannot be written is made again at
    // later flushes until one works. A store no other copy writes to just flushes.
    virtual bool flushMerging(const std::vector<std::string>& /*keys*/, const IntMerge& /*merge*/) {
        return flush();
    }
    // False while writes are kept in memory only (no storage could be opened, or the
    // last flush failed); true again once a flush succeeds. The log says why.
    virtual bool keepsWrites() const { return true; }
    // True when another copy of the game keeps the saves (the page open in another
    // tab): this copy's writes last only while it runs, and keepsWrites is false.
    virtual bool keptElsewhere() const { return false; }
    // True when the saves found at start were damaged and set aside (the log says
    // where), so the player's game starts anew.
    virtual bool setAsideDamaged() const { return false; }
};

// The set of services the running platform installed. Null members are
// replaced by silent stand-ins, so callers never test for null.
struct Services {
    AudioPlayer* audio = nullptr;
    Browser* browser = nullptr;
    AdNetwork* ads = nullptr;
    Random* random = nullptr;
    SettingsStore* settings = nullptr;
};

// Installs the platform's services (pointers are borrowed; the platform keeps them alive).
void installServices(const Services& services);
// Each accessor returns the installed service or a silent stand-in.
AudioPlayer& audio();
Browser& browser();
AdNetwork& ads();
SettingsStore& settings();
// Next value of the installed generator (0..2^31-1).
int randomInt();
// Seeds the installed generator: the one call through which a run's draws are seeded.
void seedRandom(unsigned seed);

}  // namespace eng
