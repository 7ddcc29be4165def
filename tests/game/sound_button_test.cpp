// The sound button on the main menu and on both pause boards: it shows the sound
// switch and turns it as the desktop's M key does, and the switch is kept for the
// next launch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainMenuScreen.h"
#include "engine/SoundSwitch.h"
#include "flow_helpers.h"
#include "gameplay_fixture.h"
#include "minigame_fixture.h"
#include "support/GrowingScript.h"
#include "ui/SoundButton.h"

namespace {

using testsupport::JsonValue;

// What the window's M key does: the switch turned in the store the window keeps.
void pressM(eng::SettingsStore& windowStore) {
    eng::setSoundMuted(!eng::soundMuted(windowStore), windowStore);
}

// The picture the one shown sound button shows; "" unless exactly one shows.
std::string soundButtonShows(const JsonValue& root) {
    bool on = testsupport::shownNodes(root, kSoundOnPicture).size() == 1;
    bool off = testsupport::shownNodes(root, kSoundOffPicture).size() == 1;
    if (on == off) return "";
    return on ? kSoundOnPicture : kSoundOffPicture;
}

class SoundButtonTest : public testsupport::StageFixture {};

TEST_F(SoundButtonTest, TheMenuButtonAndTheMuteKeyTurnOneSwitch) {
    run(MainMenuScreen::createScene());
    wait(2.0);
    EXPECT_EQ(soundButtonShows(tree()), kSoundOnPicture);

    clearTrace();
    tapShown(kSoundOnPicture);
    EXPECT_EQ(effects(), std::vector<std::string>{"click_button.mp3"});
    EXPECT_EQ(flowtest::storeEvents(events()),
              (std::vector<std::string>{"bool desktopMuted true", "flush"}));
    EXPECT_EQ(testsupport::logLines(events(), "sound: "), std::vector<std::string>{"sound: muted"});
    EXPECT_TRUE(store->getBool(eng::kSoundOffKey));
    EXPECT_EQ(soundButtonShows(tree()), kSoundOffPicture);

    // M turns it back on, in its own store: nothing traced, the button follows at once.
    clearTrace();
    pressM(*store);
    EXPECT_FALSE(store->getBool(eng::kSoundOffKey));
    EXPECT_TRUE(flowtest::storeEvents(events()).empty());
    EXPECT_EQ(soundButtonShows(tree()), kSoundOnPicture);
    pressM(*store);
    EXPECT_EQ(soundButtonShows(tree()), kSoundOffPicture);
    tapShown(kSoundOffPicture);
    EXPECT_FALSE(eng::soundMuted(*store));
}

class CafePauseSound : public gameplaytest::GameplayFixture {};

// While paused no timer runs; the board's button still follows M, and a tap on it
// leaves the level paused.
TEST_F(CafePauseSound, TheBoardsButtonFollowsTheSwitchWhilePaused) {
    startLevel({});
    tapShown("button_pause.png");
    ASSERT_TRUE(stage().isPaused());
    EXPECT_EQ(soundButtonShows(tree()), kSoundOnPicture);
    pressM(*store);
    EXPECT_EQ(soundButtonShows(tree()), kSoundOffPicture);
    tapShown(kSoundOffPicture);
    EXPECT_TRUE(stage().isPaused());
    EXPECT_FALSE(eng::soundMuted());
    EXPECT_EQ(soundButtonShows(tree()), kSoundOnPicture);
}

class MinigamePauseSound : public minigametest::MinigameFixture {};

TEST_F(MinigamePauseSound, TheBoardShowsTheKeptSwitch) {
    store->setBool(eng::kSoundOffKey, true);
    startLevel({});
    tapShown("button_pause_egg.png");
    ASSERT_TRUE(stage().isPaused());
    EXPECT_EQ(soundButtonShows(tree()), kSoundOffPicture);
    tapShown(kSoundOffPicture);
    EXPECT_TRUE(stage().isPaused());
    EXPECT_EQ(soundButtonShows(tree()), kSoundOnPicture);
}

// Through the runner: the switch turned on the menu is the switch of the next launch.
TEST(SoundButtonRunner, TheNextLaunchKeepsTheSwitch) {
    testsupport::TempDir data;
    const std::string head =
        "frame 960 640\n"
        "set int app_installed 1\n"
        "start\n"
        "wait 8.2\n";
    testsupport::HeadlessRun menu = testsupport::runHeadless(head + "dump\n");
    std::vector<const JsonValue*> button =
        testsupport::shownNodes(testsupport::lastTree(menu.events), kSoundOnPicture);
    ASSERT_EQ(button.size(), 1u);
    auto [x, y] = testsupport::boxCentre(*button[0]);

    testsupport::HeadlessRun first = testsupport::runHeadless(
        head + "tap " + std::to_string(x) + " " + std::to_string(y) + "\nwait 0.2\n", data.path());
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    EXPECT_EQ(flowtest::storeEvents(first.events),
              (std::vector<std::string>{"bool desktopMuted true", "flush"}));

    testsupport::HeadlessRun next = testsupport::runHeadless(head + "dump\n", data.path());
    ASSERT_EQ(next.exitCode, 0) << next.stderrText;
    EXPECT_EQ(soundButtonShows(testsupport::lastTree(next.events)), kSoundOffPicture);
}

}  // namespace
