/*
 * Checks the sound decoder and the SDL player against real files that the suite makes with the
 * ffmpeg command line tool. The decoder tests call decode on full paths and inspect the samples.
 * The player tests name files relative to the asset root, which they point at the generated
 * folder, and compare the player's answers with the mixer's global state and the captured log. The
 * SDL driver must be chosen before the player is opened, so each player test holds a
 * DriverOverride first. Without the ffmpeg tool the tests are skipped, not failed.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "platform/sdl/FfmpegDecoder.h"
#include "platform/sdl/SdlAudioPlayer.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using sdl::DecodedSound;
using sdl::FfmpegDecoder;
using sdl::SdlAudioPlayer;

// A folder of sound files made with the ffmpeg tool: a 1.5 s tone in each shipped
// format, at differing source rates and channel counts, plus broken files.
class SoundFiles : public ::testing::Test {
protected:
    // Runs once per suite, and LivePlayer inherits it, so the folder is built again for that suite
    // after the first one has been torn down.
    static void SetUpTestSuite() {
        // The process id keeps test processes that run side by side out of each other's folder.
        dir = new fs::path(fs::temp_directory_path() / ("bh_audio_" + std::to_string(::getpid())));
        fs::create_directories(*dir);
        const std::string tone = "ffmpeg -nostdin -loglevel error -y -f lavfi -i ";
        // The chain stops at the first command that fails and leaves made false. The picture is a
        // valid media file with no sound in it, for the refusal test.
        made = run(tone + "sine=frequency=440:duration=1.5:sample_rate=44100 -ac 1 " +
                   "-c:a libmp3lame " + at("tone.mp3")) &&
               run(tone + "sine=frequency=440:duration=1.5:sample_rate=22050 -ac 1 " +
                   "-c:a libvorbis " + at("tone.ogg")) &&
               run(tone + "sine=frequency=440:duration=1.5:sample_rate=48000 -ac 2 " + "-c:a aac " +
                   at("tone.m4a")) &&
               run(tone + "color=c=red:s=8x8 -frames:v 1 " + at("picture.png"));
        if (!made) return;
        std::ifstream mp3(*dir / "tone.mp3", std::ios::binary);
        std::string head(200, '\0');
        mp3.read(head.data(), 200);
        std::ofstream(*dir / "cut.mp3", std::ios::binary) << head;
        // Files cut in half: the faststart M4A still tells its full length.
        run(tone + "sine=frequency=440:duration=1.5:sample_rate=44100 -c:a aac " +
            "-movflags +faststart " + at("long.m4a"));
        // Each half keeps the front of its file, so whatever the format stores at the end is lost.
        for (const char* name : {"tone.ogg", "long.m4a"}) {
            std::ifstream whole(*dir / name, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(whole)), {});
            std::ofstream(*dir / (std::string("half-") + name), std::ios::binary)
                << bytes.substr(0, bytes.size() / 2);
        }
        std::ofstream(*dir / "notes.txt") << "not a sound at all\n";
        std::ofstream(*dir / "notes.mp3") << "not a sound at all\n";
    }
    static void TearDownTestSuite() {
        fs::remove_all(*dir);
        delete dir;
        dir = nullptr;
    }
    // GTEST_SKIP returns from this function only, so a derived SetUp has to ask IsSkipped before
    // it goes on.
    void SetUp() override {
        if (!made) GTEST_SKIP() << "the ffmpeg tool could not make the test sounds";
    }

    static bool run(const std::string& command) { return std::system(command.c_str()) == 0; }
    static std::string at(const std::string& name) { return (*dir / name).string(); }

    // Shared by all tests of a suite: set in SetUpTestSuite, freed and cleared in
    // TearDownTestSuite. The log capture below is a plain member instead, so every test starts
    // with a fresh one.
    static inline fs::path* dir = nullptr;
    static inline bool made = false;
    testsupport::LogCapture logged;
};

TEST_F(SoundFiles, DecodesEveryFormatToStereo44100) {
    for (const char* name : {"tone.mp3", "tone.ogg", "tone.m4a"}) {
        SCOPED_TRACE(name);
        DecodedSound sound;
        std::string error;
        ASSERT_TRUE(FfmpegDecoder().decode(at(name), sound, error)) << error;
        EXPECT_EQ(sound.sampleRate, 44100);
        EXPECT_EQ(sound.channels, 2);
        EXPECT_NEAR(sound.seconds, 1.5, 0.1);
        // Samples are interleaved left and right, so two values make one frame: 1.5 s is 66150
        // frames, or 132300 values. The length itself gets a looser bound above because lossy
        // codecs may pad the tone.
        EXPECT_NEAR(static_cast<double>(sound.samples.size()) / 2 / 44100, sound.seconds, 1e-6);
        // A full-scale tone, not silence, in both channels.
        int left = 0, right = 0;
        for (size_t i = 0; i + 1 < sound.samples.size(); i += 2) {
            left = std::max(left, std::abs(static_cast<int>(sound.samples[i])));
            right = std::max(right, std::abs(static_cast<int>(sound.samples[i + 1])));
        }
        EXPECT_GT(left, 1000);
        EXPECT_GT(right, 1000);
    }
}

TEST_F(SoundFiles, RefusesFilesThatAreNotPlayableSound) {
    for (const char* name :
         {"missing.mp3", "cut.mp3", "notes.txt", "notes.mp3", "picture.png", ""}) {
        SCOPED_TRACE(name);
        DecodedSound sound;
        // Stale samples from an earlier use, to prove that a failed decode clears them.
        sound.samples.assign(10, 1);
        std::string error;
        EXPECT_FALSE(FfmpegDecoder().decode(*name ? at(name) : "", sound, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(sound.samples.empty());
        EXPECT_EQ(sound.sampleRate, 0);
    }
}

// A cut file still decodes, but it comes out shorter than the 1.5 s tone and carries a warning.
// The intact tone.m4a is the control: it must give no warning.
TEST_F(SoundFiles, HalfAFileThatKnowsItsLengthPlaysWithAWarning) {
    DecodedSound sound;
    std::string error;
    ASSERT_TRUE(FfmpegDecoder().decode(at("half-long.m4a"), sound, error)) << error;
    EXPECT_LT(sound.seconds, 1.2);
    EXPECT_NE(sound.warning.find("truncated"), std::string::npos) << sound.warning;
    DecodedSound whole;
    ASSERT_TRUE(FfmpegDecoder().decode(at("tone.m4a"), whole, error));
    EXPECT_TRUE(whole.warning.empty()) << whole.warning;
    // Wherever it is cut, a damaged file never crashes the decoder.
    DecodedSound half;
    // Neither the result nor the error is checked: success and refusal are both accepted here.
    FfmpegDecoder().decode(at("half-tone.ogg"), half, error);
}

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class DriverOverride {
public:
    explicit DriverOverride(const char* driver) {
        // Copied into a string at once, because the pointer from getenv may not survive the setenv
        // below.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved = old;
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverOverride() {
        if (saved)
            ::setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
    }

private:
    // Empty when the variable was not set at all, in which case the destructor unsets it again
    // instead of leaving an empty value.
    std::optional<std::string> saved;
};

// open still returns a player when no device can be had, so callers need no null check. The single
// log line comes from opening; the later calls, even the one for a missing file, must add none.
TEST_F(SoundFiles, WithoutADeviceLogsOnceAndStaysSilent) {
    DriverOverride driver("none_such");
    eng::setAssetRoot(dir->string());
    auto player = SdlAudioPlayer::open();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->isLive());
    EXPECT_EQ(logged.lines().size(), 1u);

    player->playMusic("tone.ogg", true);
    EXPECT_FALSE(player->isMusicPlaying());
    EXPECT_EQ(player->playEffect("tone.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(player->playEffect("missing.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
    player->pauseMusic();
    player->resumeMusic();
    player->setMusicVolume(0.5f);
    player->setEffectsVolume(0.5f);
    player->pauseAll();
    player->resumeAll();
    player->stopMusic(true);
    EXPECT_EQ(logged.lines().size(), 1u);
}

// A player on SDL's dummy driver, which mixes in real time without any hardware.
class LivePlayer : public SoundFiles {
protected:
    void SetUp() override {
        SoundFiles::SetUp();
        // Without this the body would go on after the base class skipped, with no sound files to
        // play.
        if (IsSkipped()) return;
        eng::setAssetRoot(dir->string());
        player = SdlAudioPlayer::open();
        if (!player->isLive()) GTEST_SKIP() << "the dummy sound driver did not open";
        // Tests compare the log with exact counts, so whatever was logged while opening is
        // dropped.
        logged.clear();
    }
    // Plays a file with fixed settings and returns its handle, which is 0 when nothing was played.
    unsigned effect(const std::string& file, bool loop = false) {
        return player->playEffect(file, loop, 1.0f, 0.0f, 1.0f);
    }

    // Built with the fixture, so it is in force before SetUp opens the player. Declared ahead of
    // the player, it is also destroyed after it.
    DriverOverride driver{"dummy"};
    std::unique_ptr<SdlAudioPlayer> player;
};

TEST_F(LivePlayer, EffectsOverlapAndGrowBeyondTheFirstChannels) {
    unsigned first = effect("tone.mp3");
    unsigned second = player->playEffect("tone.mp3", false, 1.7f, -1.0f, 0.5f);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(Mix_Playing(-1), 2);

    std::set<unsigned> handles{first, second};
    // Looping keeps these 40 from ending before they are counted. With the two above that makes 42
    // handles, and the set would shrink if any were repeated.
    for (int i = 0; i < 40; ++i) handles.insert(effect("tone.m4a", true));
    EXPECT_EQ(handles.size(), 42u);
    EXPECT_EQ(handles.count(0u), 0u);
    EXPECT_EQ(Mix_Playing(-1), 42);
    EXPECT_TRUE(logged.lines().empty());
}

TEST_F(LivePlayer, MusicPausesResumesAndStops) {
    // MP3 and Ogg music streams through the mixer; M4A, which its decoders do not
    // read, is decoded whole and takes the reserved channel. Both behave alike.
    for (const char* file : {"tone.ogg", "tone.m4a"}) {
        SCOPED_TRACE(file);
        bool streamed = std::string(file) != "tone.m4a";
        // Streamed music uses no mixer channel, while decoded music takes one, which shows up in
        // the channel counts below.
        int musicChannels = streamed ? 0 : 1;
        player->playMusic(file, true);
        EXPECT_TRUE(player->isMusicPlaying());
        EXPECT_EQ(Mix_PlayingMusic() != 0, streamed);
        player->pauseMusic();
        EXPECT_FALSE(player->isMusicPlaying());
        player->resumeMusic();
        EXPECT_TRUE(player->isMusicPlaying());

        // Going to the background pauses everything; coming back keeps a pause the
        // game asked for.
        effect("tone.mp3", true);
        player->pauseAll();
        EXPECT_FALSE(player->isMusicPlaying());
        // The looping effect plus the music's channel, if it has one: 1 for the Ogg file, 2 for
        // the M4A.
        EXPECT_EQ(Mix_Paused(-1), 1 + musicChannels);
        player->resumeAll();
        EXPECT_TRUE(player->isMusicPlaying());
        EXPECT_EQ(Mix_Paused(-1), 0);
        player->pauseMusic();
        player->pauseAll();
        player->resumeAll();
        EXPECT_FALSE(player->isMusicPlaying());
        // The effect runs again but the music stays paused, so 0 channels are paused for the Ogg
        // file and 1 for the M4A.
        EXPECT_EQ(Mix_Paused(-1), musicChannels);

        // New music replaces the old, even when it was paused.
        player->playMusic("tone.mp3", false);
        EXPECT_TRUE(player->isMusicPlaying());
        player->stopMusic(true);
        EXPECT_FALSE(player->isMusicPlaying());
        player->playMusic(file, true);
        EXPECT_TRUE(player->isMusicPlaying());
        player->stopMusic(false);
        EXPECT_FALSE(player->isMusicPlaying());
        // Ends the looping effect, so that the next file's channel counts start from none.
        Mix_HaltChannel(-1);
    }
    EXPECT_TRUE(logged.lines().empty());
}

TEST_F(LivePlayer, MuteSilencesStreamedMusicAndEffectsAndKeepsTheVolumes) {
    player->setMusicVolume(0.5f);
    player->setMuted(true);
    player->playMusic("tone.ogg", true);
    effect("tone.mp3", true);
    // Passing -1 only reads the volume. Streamed music and effect channels have separate volumes
    // in the mixer, so mute has to bring both to zero.
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    player->setMusicVolume(0.25f);  // heard once the sound is back
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    player->setMuted(false);
    // The 0.25 set while muted applies, not the earlier 0.5: a quarter of the mixer's maximum of
    // 128 is 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
    EXPECT_TRUE(player->isMusicPlaying());
    player->stopMusic(true);
    Mix_HaltChannel(-1);
}

// Nine bad requests over three rounds must leave three lines, one per name, in the order of first
// use. A good file must still play afterwards.
TEST_F(LivePlayer, BadFilesLogOncePerNameAndPlayNothing) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(effect("missing.mp3"), 0u);
        EXPECT_EQ(effect("notes.mp3"), 0u);
        player->playMusic("cut.mp3", true);
        EXPECT_FALSE(player->isMusicPlaying());
    }
    // An ASSERT, since the lines below index the first three entries.
    ASSERT_EQ(logged.lines().size(), 3u);
    EXPECT_NE(logged.lines()[0].find("missing.mp3"), std::string::npos);
    EXPECT_NE(logged.lines()[1].find("notes.mp3"), std::string::npos);
    EXPECT_NE(logged.lines()[2].find("cut.mp3"), std::string::npos);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_NE(effect("tone.mp3"), 0u);
}

TEST_F(LivePlayer, ASecondPlayerIsSilent) {
    auto second = SdlAudioPlayer::open();
    EXPECT_FALSE(second->isLive());
    EXPECT_EQ(logged.lines().size(), 1u);
    // Destroying the silent player must not close the mixer that the first one is still using.
    second.reset();
    EXPECT_NE(effect("tone.mp3"), 0u);
}

}  // namespace
