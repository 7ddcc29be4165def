/*
 * Drives the shared SoundManager against a recording audio service and compares the exact text of
 * the calls that reach it. The fixture installs a fresh recorder for each test, but the manager is
 * one object for the whole process, so its last music file and paused marker carry over from test
 * to test. Tests therefore start the music they depend on and clear the call list before the step
 * they measure. Delayed work moves only when a test steps the global stage scheduler by hand, so
 * no real time passes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Services.h"
#include "engine/Stage.h"
#include "platform/trace/RecordingServices.h"
#include "sound/SoundManager.h"
#include "support/LogCapture.h"

namespace {

// The line the recorder writes for an effect played once at normal pitch, centred and at full
// gain. Numbers are compared as text, so all six decimals matter.
std::string effect(const std::string& file) {
    return "effect " + file + " loop=0 pitch=1.000000 pan=0.000000 gain=1.000000";
}

// Declaration order matters: the recorder is built from the trace and the call list, so both must
// come before it.
class SoundManagerTest : public ::testing::Test {
protected:
    trace::Trace trace;
    std::vector<std::string> calls;  // every audio call, in order
    trace::RecordingAudio audio{trace, &calls};
    testsupport::LogCapture logged;
    // The same object in every test, unlike the members above, which are new each time.
    SoundManager* sound = SoundManager::sharedSoundManager();

    // Only the audio service is set; the operations tested here are expected to need no other.
    void SetUp() override {
        eng::Services services;
        services.audio = &audio;
        eng::installServices(services);
    }
    // Runs before the members are destroyed, so the installed services never point at a dead
    // recorder.
    void TearDown() override { eng::installServices({}); }

    // Runs the global scheduler for SECONDS in 60 Hz frames.
    void advance(double seconds) {
        // Adding 0.5 rounds to the nearest frame. A product such as 0.95 * 60 may come out just
        // below 57, and plain truncation would then lose a frame.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            eng::Scheduler& timers = eng::Stage::instance().scheduler();
            timers.beginFrame();
            timers.update(1.0 / 60.0);
        }
    }
};

// Each start is checked twice: the recorder must get the file with the right loop flag, and the
// manager must remember the file, since that is what a later resume plays. A track that plays once
// is remembered too.
TEST_F(SoundManagerTest, MusicOperationsPlayTheirFileAndRecordIt) {
    struct Case {
        const char* name;
        std::function<void(SoundManager&)> play;
        std::string file;
        bool loop;
    };
    const std::vector<Case> cases = {
        {"menu", [](SoundManager& s) { s.playMenuBGM(); }, "Title.mp3", true},
        {"cafe", [](SoundManager& s) { s.playSfxGame_Ingame(); }, "Ingame.ogg", true},
        {"minigame", [](SoundManager& s) { s.playBGM(); }, "BH_Background.ogg", true},
        {"park", [](SoundManager& s) { s.playParkBGM(); }, "park_bg.mp3", true},
        {"named, looping", [](SoundManager& s) { s.playBgm("a.ogg"); }, "a.ogg", true},
        {"named, once", [](SoundManager& s) { s.playBgm2("b.mp3"); }, "b.mp3", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        c.play(*sound);
        EXPECT_EQ(sound->musicFile(), c.file);
        EXPECT_EQ(calls,
                  std::vector<std::string>{"music " + c.file + (c.loop ? " loop" : " once")});
    }
}

TEST_F(SoundManagerTest, NewMusicReplacesTheOldAtOnceAndIsTheOneResumed) {
    sound->playMenuBGM();
    sound->playSfxGame_Ingame();
    EXPECT_EQ(sound->musicFile(), "Ingame.ogg");
    // No stop in between: the music channel replaces what plays on it.
    EXPECT_EQ(calls, (std::vector<std::string>{"music Title.mp3 loop", "music Ingame.ogg loop"}));

    calls.clear();
    // Stopping releases the player's music but keeps the remembered name, which is why the resume
    // below can start the file again from that name.
    sound->stopBgm();
    EXPECT_EQ(sound->musicFile(), "Ingame.ogg");
    sound->resumeBGM();
    EXPECT_EQ(calls, (std::vector<std::string>{"stop-music release", "music Ingame.ogg loop"}));
    EXPECT_EQ(logged.lines(), std::vector<std::string>{"---> SoundMngr BGM resume"});
}

// Every operation must give exactly one call, so an extra stop or volume change next to the effect
// would fail as well.
TEST_F(SoundManagerTest, EffectOperationsPlayTheirFileOnceAtNeutralSettings) {
    struct Case {
        std::function<void(SoundManager&)> play;
        std::string file;
    };
    const std::vector<Case> cases = {
        {[](SoundManager& s) { s.playSfxMenuButton(); }, "click_button.mp3"},
        {[](SoundManager& s) { s.playSfxswoosh(); }, "swoosh.mp3"},
        {[](SoundManager& s) { s.playSfxcoffee(); }, "coffee.mp3"},
        {[](SoundManager& s) { s.playSfxSoup(); }, "Soup_FX.mp3"},
        {[](SoundManager& s) { s.playSfxSqueeze(); }, "Squeeze.mp3"},
        {[](SoundManager& s) { s.playSfxWhip_cream(); }, "Whip_cream.mp3"},
        {[](SoundManager& s) { s.playSfxPork(); }, "Pork_FX.mp3"},
        {[](SoundManager& s) { s.playSfxGarbage_bin(); }, "Garbage_bin.mp3"},
        {[](SoundManager& s) { s.playSfxOrder(); }, "order.mp3"},
        {[](SoundManager& s) { s.playSfxthanks_male(); }, "thanks_male.mp3"},
        {[](SoundManager& s) { s.playSfxwoo_hoo(); }, "woo_hoo.mp3"},
        {[](SoundManager& s) { s.playSfxyum(); }, "yum.mp3"},
        {[](SoundManager& s) { s.playSfxThank_you(); }, "Thank_you.mp3"},
        {[](SoundManager& s) { s.playSfxCool_male(); }, "Cool_male.mp3"},
        {[](SoundManager& s) { s.playSfxLevel_Up(); }, "Level_Up.mp3"},
        {[](SoundManager& s) { s.playSfxGame_Over(); }, "Game_Over.mp3"},
        {[](SoundManager& s) { s.play_BH_girl_change_position(); }, "BH_girl_change_position.mp3"},
        {[](SoundManager& s) { s.play_BH_land_in_basket(); }, "BH_land_in_basket.mp3"},
        {[](SoundManager& s) { s.play_BH_splat(); }, "BH_splat.m4a"},
        {[](SoundManager& s) { s.playSfx("custom.mp3"); }, "custom.mp3"},
    };
    // Gives the remembered music a known value, which the check after the loop expects to find
    // untouched by all the effects.
    sound->playMenuBGM();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        calls.clear();
        c.play(*sound);
        EXPECT_EQ(calls, std::vector<std::string>{effect(c.file)});
    }
    EXPECT_EQ(sound->musicFile(), "Title.mp3") << "an effect is not music";
}

// The second click neither cuts off the first nor is swallowed by it: two full effect calls come
// through.
TEST_F(SoundManagerTest, TwoQuickClicksOverlap) {
    sound->playSfxMenuButton();
    sound->playSfxMenuButton();
    EXPECT_EQ(calls,
              (std::vector<std::string>{effect("click_button.mp3"), effect("click_button.mp3")}));
}

// "none" is a reserved name that stands for a missing sound. It is caught before the audio service
// is reached and leaves one log line.
TEST_F(SoundManagerTest, NoneLogsAndPlaysNothing) {
    sound->playSfx("none");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(logged.lines(),
              std::vector<std::string>{"Error! no sound found! SoundManager::playSfx none"});
}

// Pause and resume here act on the player's channel, unlike resumeBGM, which starts the remembered
// file again. The two volume presets each set the music first and then the effects.
TEST_F(SoundManagerTest, MusicControlReachesThePlayer) {
    struct Case {
        const char* name;
        std::function<void(SoundManager&)> run;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"pause", [](SoundManager& s) { s.pauseTitleBgm(); }, {"pause-music"}},
        {"resume", [](SoundManager& s) { s.resumeTitleBgm(); }, {"resume-music"}},
        {"music volume", [](SoundManager& s) { s.setBgmVolume(0.5f); }, {"music-volume 0.500000"}},
        {"effects volume",
         [](SoundManager& s) { s.setSfxVolume(0.75f); },
         {"effect-volume 0.750000"}},
        {"standard",
         [](SoundManager& s) { s.setVolumeToStandard(); },
         {"music-volume 0.300000", "effect-volume 0.250000"}},
        {"zero",
         [](SoundManager& s) { s.setVolumeToZero(); },
         {"music-volume 0.000000", "effect-volume 0.000000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        c.run(*sound);
        EXPECT_EQ(calls, c.calls);
    }
    // The recorder is new and no case above starts music, so nothing is playing yet.
    EXPECT_FALSE(sound->isBGMPlaying());
    // Started on the service directly, past the manager: the answer must come from the player and
    // not from what the manager remembers.
    audio.playMusic("Title.mp3", true);
    EXPECT_TRUE(sound->isBGMPlaying());
}

// Reading the marker also clears it, and triggers do not add up: two in a row still give a single
// true.
TEST_F(SoundManagerTest, PausedMarkerAnswersTrueOncePerTrigger) {
    // Read only to clear the marker, which lives in the shared manager.
    sound->hasBGMBeenPaused();  // whatever an earlier user left behind
    EXPECT_FALSE(sound->hasBGMBeenPaused());
    sound->triggerBGMPause();
    sound->triggerBGMPause();
    EXPECT_TRUE(sound->hasBGMBeenPaused());
    EXPECT_FALSE(sound->hasBGMBeenPaused());
    EXPECT_TRUE(calls.empty()) << "the marker never touches the music";
}

// The first request at 0 s sets the time. The second, at 1 s, neither postpones the restart nor
// adds another: there is nothing at 1.95 s and one start by 2.05 s. Had the second request
// restarted the delay, the music would come at 3 s.
TEST_F(SoundManagerTest, ScheduledRestartsCollapseIntoOneTwoSecondsLater) {
    sound->playMenuBGM();
    calls.clear();

    sound->scheduleBGM();
    advance(1.0);
    sound->scheduleBGM();
    advance(0.95);
    EXPECT_TRUE(calls.empty()) << "nothing before 2 s";

    advance(0.1);
    EXPECT_EQ(calls, std::vector<std::string>{"music Title.mp3 loop"});
    EXPECT_EQ(logged.lines(), std::vector<std::string>{"---> SoundMngr BGM resume"});

    // Runs well past 3 s, when a separate timer for the second request would have fired, and past
    // later multiples of 2 s, when a repeating one would.
    advance(5.0);
    EXPECT_EQ(calls.size(), 1u) << "the restart runs once per pending request";

    // A later request restarts whatever music was started last.
    sound->playSfxGame_Ingame();
    // Drops the call made by starting the new music, so that only the scheduled restart is left to
    // compare.
    calls.clear();
    sound->scheduleBGM();
    // 2.05 s is 123 frames, just past the two-second delay of 120.
    advance(2.05);
    EXPECT_EQ(calls, std::vector<std::string>{"music Ingame.ogg loop"});
}

}  // namespace
