#pragma once
// Fakes of every platform service that record each call into a trace. The
// runner and the tests use them in place of sound, browser and the ad port;
// given a real service, each passes its calls on and traces the real answers
// (the desktop's --trace), so both backends write the same events.
#include <map>
#include <string>
#include <vector>

#include "engine/Services.h"
#include "platform/trace/Trace.h"

namespace trace {

// The one audio fake. The trace gets what a player would notice (which sound,
// whether it loops); CALLS, when given, gets every call with all its arguments,
// one line each ("music F loop", "effect F loop=0 pitch=1.000000 pan=0.000000
// gain=1.000000", "stop-music release", "music-volume 0.500000", ...), for the
// in-process tests, which may share one list between several fakes.
class RecordingAudio final : public eng::AudioPlayer {
public:
    // REAL, when given, plays what is asked and answers isMusicPlaying.
    explicit RecordingAudio(Trace& trace, std::vector<std::string>* calls = nullptr,
                            eng::AudioPlayer* real = nullptr)
        : trace(trace), calls(calls), real(real) {}
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override {
        return real ? real->isMusicPlaying() : playing && !paused;
    }
    void setMusicVolume(float volume) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void setEffectsVolume(float volume) override;
    // The platform's own pause while in the background and its mute: passed on, never traced.
    void pauseAll() override {
        if (real) real->pauseAll();
    }
    void resumeAll() override {
        if (real) real->resumeAll();
    }
    void setMuted(bool muted) override {
        if (real) real->setMuted(muted);
    }

private:
    Trace& trace;
    std::vector<std::string>* calls;
    eng::AudioPlayer* real;
    bool playing = false, paused = false;
    unsigned nextHandle = 1;
    void note(const std::string& call) {
        if (calls) calls->push_back(call);
    }
};

class RecordingBrowser final : public eng::Browser {
public:
    explicit RecordingBrowser(Trace& trace, eng::Browser* real = nullptr)
        : trace(trace), real(real) {}
    bool open(const std::string& url) override;

private:
    Trace& trace;
    eng::Browser* real;
};

// The ad port's fake. Ads answer "loaded" as configured per name (default yes) and
// report the status configured per name (default 0). With a real network behind
// it, the real network answers. The trace names the network the game gave.
class RecordingAds final : public eng::AdNetwork {
public:
    // The name that configures the status of every ad without an answer of its own.
    static constexpr const char* kEveryZone = "*";

    explicit RecordingAds(Trace& trace, eng::AdNetwork* real = nullptr)
        : trace(trace), real(real) {}
    // What isLoaded answers for the ads named UNIT, of any network.
    void setUnitLoaded(const std::string& unit, bool loaded) { loadedAnswers[unit] = loaded; }
    // What status answers for the ads named ZONE, of any network (kEveryZone: every other ad).
    void setZoneStatus(const std::string& zone, int status) { statusAnswers[zone] = status; }
    void setConsent(const std::string& network, bool consent) override;
    void initialise(const std::string& network) override;
    void startUp(const eng::AdUnit& ad) override;
    void load(const eng::AdUnit& ad) override;
    bool isLoaded(const eng::AdUnit& ad) override;
    int status(const eng::AdUnit& ad) override;
    void show(const eng::AdUnit& ad) override;
    void hide(const eng::AdUnit& ad) override;

private:
    Trace& trace;
    eng::AdNetwork* real;
    std::map<std::string, bool> loadedAnswers;
    std::map<std::string, int> statusAnswers;
};

// Passes every call to a real store and records the writes and flushes.
class RecordingSettings final : public eng::SettingsStore {
public:
    RecordingSettings(eng::SettingsStore& inner, Trace& trace) : inner(inner), trace(trace) {}
    int getInt(const std::string& key) override { return inner.getInt(key); }
    float getFloat(const std::string& key) override { return inner.getFloat(key); }
    bool getBool(const std::string& key) override { return inner.getBool(key); }
    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, float value) override;
    void setBool(const std::string& key, bool value) override;
    bool flush() override;
    // Traced as a flush, which it is to the game.
    bool flushMerging(const std::vector<std::string>& keys, const IntMerge& merge) override;
    bool keepsWrites() const override { return inner.keepsWrites(); }
    bool keptElsewhere() const override { return inner.keptElsewhere(); }
    bool setAsideDamaged() const override { return inner.setAsideDamaged(); }

private:
    eng::SettingsStore& inner;
    Trace& trace;
};

}  // namespace trace
