/*
 * Plays music and effects through the shared sound manager and compares the audio calls it makes,
 * word for word, with the expected ones. The fixture installs a recorder as the audio service, and
 * the recorder appends each call to one list. Tests clear that list between steps, so a comparison
 * covers only the calls made since. The manager is shared by all the tests, so its state has to be
 * put back after each.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Services.h"
#include "platform/trace/RecordingServices.h"
#include "sound/SoundManager.h"

namespace {

using Calls = std::vector<std::string>;

// The full line of an effect played with default settings; loop=0 is what tells it from a looping
// sound.
std::string effect(const std::string& file) {
    return "effect " + file + " loop=0 pitch=1.000000 pan=0.000000 gain=1.000000";
}

class SoundManagerTest : public ::testing::Test {
protected:
    trace::Trace trace;
    Calls calls;  // every audio call, in order
    trace::RecordingAudio audio{trace, &calls};
    SoundManager* sound = SoundManager::sharedSoundManager();

    void SetUp() override {
        eng::Services services;
        services.audio = &audio;
        eng::installServices(services);
    }
    void TearDown() override {
        // A keep still pending here could swallow the next test's first play.
        sound->keepMusicGoing(false);
        // The recorder is a member of the fixture, so its pointer is withdrawn before it is
        // destroyed.
        eng::installServices({});
    }
};

// Each sound reaches the player as one call of its kind, and no two share a file.
TEST_F(SoundManagerTest, MusicLoopsEffectsPlayOnceAndEverySoundHasItsOwnFile) {
    std::set<std::string> files;
    for (int m = 0; m <= static_cast<int>(Music::Minigame); ++m) {
        calls.clear();
        sound->play(static_cast<Music>(m));
        const std::string& file = sound->musicFile();
        EXPECT_EQ(calls, Calls{"music " + file + " loop"}) << "music " << m;
        EXPECT_TRUE(files.insert(file).second) << file << " is named twice";
    }
    const std::string music = sound->musicFile();
    for (int s = 0; s <= static_cast<int>(Sfx::WalkOff); ++s) {
        calls.clear();
        sound->play(static_cast<Sfx>(s));
        ASSERT_EQ(calls.size(), 1u) << "effect " << s;
        const std::string prefix = "effect ";
        // Cuts out the word between "effect " and the next space: "effect yum.mp3 loop=0 ..."
        // gives "yum.mp3".
        std::string file =
            calls[0].substr(prefix.size(), calls[0].find(' ', prefix.size()) - prefix.size());
        EXPECT_EQ(calls[0], effect(file)) << "effect " << s;
        EXPECT_TRUE(files.insert(file).second) << file << " is named twice";
    }
    EXPECT_EQ(sound->musicFile(), music) << "an effect is not music";
}

TEST_F(SoundManagerTest, TwoQuickClicksOverlap) {
    click();
    click();
    EXPECT_EQ(calls, (Calls{effect("click_button.mp3"), effect("click_button.mp3")}));
}

TEST_F(SoundManagerTest, NewMusicReplacesTheOldAtOnceAndStoppingKeepsItsName) {
    sound->play(Music::Menu);
    sound->play(Music::Cafe);
    // No stop in between: the music channel replaces what plays on it.
    EXPECT_EQ(calls, (Calls{"music Title.mp3 loop", "music Ingame.ogg loop"}));
    EXPECT_EQ(sound->musicFile(), "Ingame.ogg");

    calls.clear();
    sound->stopMusic();
    EXPECT_EQ(calls, Calls{"stop-music release"});
    EXPECT_EQ(sound->musicFile(), "Ingame.ogg");
}

// A screen built again in a new frame: its music goes on, once.
TEST_F(SoundManagerTest, KeptMusicGoesOnForOneAskOfTheSameFile) {
    sound->play(Music::Menu);
    calls.clear();

    sound->keepMusicGoing(true);
    sound->stopMusic();
    sound->play(Music::Menu);
    EXPECT_TRUE(calls.empty()) << "neither stopped nor restarted";
    sound->play(Music::Menu);
    EXPECT_EQ(calls, Calls{"music Title.mp3 loop"}) << "the keep lasts one ask";

    calls.clear();
    sound->keepMusicGoing(true);
    sound->play(Music::Cafe);
    EXPECT_EQ(calls, Calls{"music Ingame.ogg loop"}) << "another file is started";

    // The play of the other file used up the keep, so this stop takes effect and the next keep has
    // nothing playing to hold.
    sound->stopMusic();
    calls.clear();
    sound->keepMusicGoing(true);
    sound->play(Music::Cafe);
    EXPECT_EQ(calls, Calls{"music Ingame.ogg loop"}) << "stopped music is started again";
}

}  // namespace
