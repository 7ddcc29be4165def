// The sound switch: one state in the settings store, told to the audio player and
// to whoever follows it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Services.h"
#include "engine/SoundSwitch.h"

namespace {

// Stands in for the player: only setMuted leaves a mark, so calls holds the mutes and unmutes in
// order and nothing else.
class MuteLog final : public eng::AudioPlayer {
public:
    void playMusic(const std::string&, bool) override {}
    void stopMusic(bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return false; }
    void setMusicVolume(float) override {}
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void setEffectsVolume(float) override {}
    void setMuted(bool muted) override { calls.push_back(muted ? "mute" : "unmute"); }
    std::vector<std::string> calls;
};

// One int map backs all three value types, so setFloat drops the fraction: 0.7 is kept as 0. A key
// never written reads as 0 or false, because operator[] inserts a zero, so the switch reads as not
// muted before its first turn.
class Store final : public eng::SettingsStore {
public:
    int getInt(const std::string& key) override { return values[key]; }
    float getFloat(const std::string& key) override { return float(values[key]); }
    bool getBool(const std::string& key) override { return values[key] != 0; }
    void setInt(const std::string& key, int v) override { values[key] = v; }
    void setFloat(const std::string& key, float v) override { values[key] = int(v); }
    void setBool(const std::string& key, bool v) override { values[key] = v; }
    bool flush() override {
        ++flushes;
        return true;
    }
    std::map<std::string, int> values;
    int flushes = 0;
};

TEST(SoundSwitch, TurningItTellsThePlayerKeepsItAndTellsTheListeners) {
    MuteLog audio;
    Store installed, window;
    eng::installServices({.audio = &audio, .settings = &installed});
    std::vector<bool> heard;
    // The lambda holds heard by reference, so the listener has to be removed before heard goes out
    // of scope.
    int id = eng::addSoundSwitchListener([&](bool muted) { heard.push_back(muted); });

    EXPECT_FALSE(eng::soundMuted());
    eng::setSoundMuted(true);
    EXPECT_TRUE(eng::soundMuted());
    EXPECT_EQ(installed.values["desktopMuted"], 1);
    EXPECT_EQ(installed.flushes, 1);
    // A store of its own, as the desktop's window keeps: the installed one is untouched.
    eng::setSoundMuted(false, window);
    EXPECT_FALSE(eng::soundMuted(window));
    EXPECT_TRUE(eng::soundMuted());
    EXPECT_EQ(window.flushes, 1);
    eng::removeSoundSwitchListener(id);
    eng::setSoundMuted(false);

    // Each turn reached the player, whichever store it was kept in: mute in installed, unmute in
    // window, unmute in installed. heard has one entry fewer because its listener was removed
    // before the last turn.
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"mute", "unmute", "unmute"}));
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    // audio and installed are locals, so the services must stop pointing at them before the test
    // returns.
    eng::installServices({});
}

}  // namespace
