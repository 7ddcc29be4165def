// The desktop's stand-in audio player hands what the game asked for before the
// real player was there over to it, and then steps aside.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/common/DeferredAudio.h"

namespace {

// Writes every call it gets as a short line.
class Calls final : public eng::AudioPlayer {
public:
    // The list is held by reference because the player itself is given away in a unique_ptr: the
    // test goes on reading its own vector after the handover.
    explicit Calls(std::vector<std::string>& log) : log(log) {}
    void playMusic(const std::string& file, bool loop) override {
        log.push_back("music " + file + (loop ? " loop" : ""));
        // Only play and stop move this flag; pauses are logged and leave it alone. The query that
        // reads it logs nothing, so asking never adds a line to the expected lists.
        playing = true;
    }
    void stopMusic(bool release) override {
        log.push_back(release ? "stop release" : "stop");
        playing = false;
    }
    void pauseMusic() override { log.push_back("pause"); }
    void resumeMusic() override { log.push_back("resume"); }
    bool isMusicPlaying() const override { return playing; }
    // std::to_string prints six decimals, so 0.3f is logged as "0.300000", the spelling the table
    // expects.
    void setMusicVolume(float v) override { log.push_back("music volume " + std::to_string(v)); }
    unsigned playEffect(const std::string& file, bool, float, float, float) override {
        log.push_back("effect " + file);
        return 7;
    }
    void setEffectsVolume(float v) override {
        log.push_back("effects volume " + std::to_string(v));
    }
    void pauseAll() override { log.push_back("pause all"); }
    void setMuted(bool muted) override { log.push_back(muted ? "mute" : "unmute"); }
    void resumeAll() override { log.push_back("resume all"); }

private:
    std::vector<std::string>& log;
    bool playing = false;
};

TEST(DeferredAudio, TheRealPlayerGetsTheStateAskedForSoFar) {
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so a case can act on
        // nothing but the player passed to it.
        void (*before)(platform::DeferredAudio&);
        // This is false for paused or backgrounded music too, even though that music is still
        // handed over.
        bool playingBefore;
        std::vector<std::string> handedOver;
    };
    const Case cases[] = {
        {"nothing asked", [](platform::DeferredAudio&) {}, false, {}},
        {"music, the last of two",
         [](platform::DeferredAudio& a) {
             a.playMusic("Title.mp3", true);
             a.playMusic("Ingame.ogg", false);
         },
         true,
         {"music Ingame.ogg"}},
        {"music paused by the game, volumes set",
         [](platform::DeferredAudio& a) {
             // The handover has its own order: both volumes come before the music, though the
             // effects volume was asked for last, and the pause follows the music it applies to.
             a.setMusicVolume(0.3f);
             a.playMusic("Title.mp3", true);
             a.pauseMusic();
             a.setEffectsVolume(0.25f);
         },
         false,
         {"music volume 0.300000", "effects volume 0.250000", "music Title.mp3 loop", "pause"}},
        {"music stopped again",
         [](platform::DeferredAudio& a) {
             // Play and stop cancel out: not even the stop reaches the real player.
             a.playMusic("Title.mp3", true);
             a.stopMusic(true);
         },
         false,
         {}},
        {"muted, then the music",
         [](platform::DeferredAudio& a) {
             a.setMuted(true);
             a.playMusic("Title.mp3", true);
         },
         true,
         {"mute", "music Title.mp3 loop"}},
        {"in the background",
         [](platform::DeferredAudio& a) {
             a.playMusic("Title.mp3", true);
             a.pauseAll();
         },
         false,
         {"music Title.mp3 loop", "pause all"}},
        {"back from the background, effects dropped",
         [](platform::DeferredAudio& a) {
             a.pauseAll();
             a.resumeAll();
             // The effect is refused with 0 and not kept for later, so the handover stays empty.
             EXPECT_EQ(a.playEffect("click_button.mp3", false, 1, 0, 1), 0u);
         },
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::DeferredAudio audio;
        c.before(audio);
        EXPECT_EQ(audio.isMusicPlaying(), c.playingBefore);
        std::vector<std::string> log;
        // The replay happens inside attach: the log is compared straight after it, with no other
        // call between.
        audio.attach(std::make_unique<Calls>(log));
        EXPECT_EQ(log, c.handedOver);
        // From now on every call goes straight through.
        log.clear();
        EXPECT_EQ(audio.playEffect("yum.mp3", false, 1, 0, 1), 7u);
        audio.playMusic("park_bg.mp3", true);
        EXPECT_TRUE(audio.isMusicPlaying());
        // Most cases never paused, yet the call must still be logged: after the handover nothing
        // is filtered by earlier state.
        audio.resumeAll();
        EXPECT_EQ(log, (std::vector<std::string>{"effect yum.mp3", "music park_bg.mp3 loop",
                                                 "resume all"}));
    }
}

}  // namespace
