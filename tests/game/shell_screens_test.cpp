// The main menu, the about screen and the how-to-play pages on an in-process stage.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/MainMenuScreen.h"
#include "chalkboard_fixture.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "screens/About.h"
#include "screens/HighScores.h"
#include "screens/HowToPlay.h"
#include "ui/Layout.h"
#include "ui/SoundButton.h"

namespace {

using testsupport::JsonValue;

// Index i holds page i + 1; howToShows relies on this order to turn a picture into a page number.
const char* const kHowToPages[3] = {"bh_howto_order.png", "bh_howto_serve.png",
                                    "rt_howto_trash.png"};
// Listed from the top button to the bottom one, which is also their order in the scene tree; the
// tests index both by the same number.
const char* const kMenuButtons[] = {"bh_menu_start.png", "bh_menu_minigame.png", "bh_menu_more.png",
                                    "bh_menu_about.png"};

class ShellScreens : public chalkboardtest::ChalkboardFixture {
protected:
    // Images of the shown sprites of the running scene, in tree order.
    std::vector<std::string> shownImages() {
        // The tree is kept in the member, not in a local, because the collected nodes are pointers
        // into it.
        current = tree();
        std::vector<const JsonValue*> nodes;
        testsupport::collectNodes(
            current,
            [](const JsonValue& n) { return n["shown"].boolean && !n["image"].str.empty(); },
            nodes);
        std::vector<std::string> out;
        for (const JsonValue* n : nodes) out.push_back((*n)["image"].str);
        return out;
    }

    // Audio and scene events since the trace was last cleared, as short lines.
    std::vector<std::string> soundAndScenes() {
        std::vector<std::string> out;
        // Both kinds of event go into one list in trace order, so a test can check that a sound
        // came before or after a scene change.
        for (const JsonValue& e : events()) {
            if (e["ev"].str == "scene") out.push_back("scene " + e["name"].str);
            // An operation without a file, such as stop-music, is listed by its name alone.
            if (e["ev"].str == "audio")
                out.push_back(e["op"].str + (e.has("file") ? " " + e["file"].str : ""));
        }
        return out;
    }

    // What the how-to screen shows: the page (1 to 3; 0 unless exactly one page shows)
    // and which of its arrows; the previous arrow is the next one mirrored.
    struct HowToShows {
        int page;
        bool previousShown, nextShown;
    };
    // Replaces current, so node pointers a test took from the earlier tree must not be used after
    // this call.
    HowToShows howToShows() {
        current = tree();
        HowToShows out{0, false, false};
        int pagesShown = 0;
        for (int i = 0; i < 3; ++i) {
            if (testsupport::shownNodes(current, kHowToPages[i]).empty()) continue;
            out.page = i + 1;
            ++pagesShown;
        }
        // With two pages showing, the loop would have left the later one's number here; 0 makes
        // that case fail a comparison with any real page, just as no page does.
        if (pagesShown != 1) out.page = 0;
        // Both arrows use the same picture, so only the flip flag tells them apart. An arrow that
        // is not shown leaves its flag false.
        for (const JsonValue* arrow : testsupport::shownNodes(current, "rt_howto_next.png"))
            ((*arrow)["flip"].boolean ? out.previousShown : out.nextShown) = true;
        return out;
    }

    // The last tree read. Node pointers from the search helpers point into it and last until it is
    // assigned again.
    JsonValue current;
};

TEST_F(ShellScreens, MainMenuShowsTheTitleForTwoSecondsEachTimeItIsBuilt) {
    const std::vector<std::string> titleOnly = {"brewhaven_title.png"};
    const std::vector<std::string> menu = {"brewhaven_title.png", "bh_menu_bg.png", kMenuButtons[0],
                                           kMenuButtons[1],       kMenuButtons[2],  kMenuButtons[3],
                                           kSoundOnPicture};
    run(MainMenuScreen::createScene());
    // The checks at 1.9 s and 2.0 s close in on the moment the menu appears. The title picture
    // stays in the list afterwards, with the menu's pictures following it.
    wait(1.9);
    EXPECT_EQ(shownImages(), titleOnly);
    wait(0.1);
    EXPECT_EQ(shownImages(), menu);

    tapShown("bh_menu_about.png");
    wait(0.4);
    tap(240, 80);  // the about screen's back button
    runFrames(1);  // the main menu enters
    ASSERT_EQ(testsupport::sceneNames(events()).back(), "MainMenuScreen");
    // The same timing on a menu reached by the back button shows that the title delay belongs to
    // each build of the screen, not to the first one in the process.
    wait(1.9);
    EXPECT_EQ(shownImages(), titleOnly);
    wait(0.1);
    EXPECT_EQ(shownImages(), menu);
}

TEST_F(ShellScreens, MenuButtonsShareTheStartButtonsScale) {
    for (auto [w, h] : std::vector<std::pair<float, float>>{{960, 640}, {1920, 1080}}) {
        setFrame(w, h);
        run(MainMenuScreen::createScene());
        wait(2.0);
        current = tree();
        std::vector<const JsonValue*> items;
        // The four buttons; the sound button in the corner has a size of its own.
        testsupport::collectNodes(
            current,
            [](const JsonValue& n) {
                return n["type"].str == "menu-item" && n["class"].str != "SoundButton";
            },
            items);
        // Stops the test before the fixed indexes 0 to 3 below could run past the list.
        ASSERT_EQ(items.size(), 4u) << w << "x" << h;
        const JsonValue& start = *items[0];
        ASSERT_EQ(start["children"][0]["image"].str, kMenuButtons[0]);
        // Box entries are left, bottom, width and height, so [3] is the height. The start button
        // takes 12% of the visible height: 38.4 when that is 320, 32.4 when it is 270.
        EXPECT_NEAR(start["box"][3].number, 0.12 * visH(), 1e-3) << w << "x" << h;
        for (size_t i = 0; i < items.size(); ++i) {
            const JsonValue& item = *items[i];
            EXPECT_EQ(item["children"][0]["image"].str, kMenuButtons[i]);
            EXPECT_FLOAT_EQ(item["scale"][0].number, start["scale"][0].number) << kMenuButtons[i];
            // The vertical scale is compared with the start button's horizontal one on purpose:
            // this also proves that the scaling is uniform and no picture is stretched.
            EXPECT_FLOAT_EQ(item["scale"][1].number, start["scale"][0].number) << kMenuButtons[i];
            if (i > 0) {
                const JsonValue& above = (*items[i - 1])["box"];
                // The y axis points up, so the gap is the upper button's bottom edge minus this
                // one's top edge. It stays 16 design units in both frames, although the buttons'
                // height follows the visible height.
                EXPECT_NEAR(above[1].number - (item["box"][1].number + item["box"][3].number), 16,
                            1e-3)
                    << kMenuButtons[i];
            }
        }
        // The stack is centred on the menu's position.
        double top = start["box"][1].number + start["box"][3].number;
        double bottom = (*items[3])["box"][1].number;
        // The midpoint is taken from the stack's outer edges, not from the buttons' centres, so it
        // holds even if the pictures differ in height.
        EXPECT_NEAR((top + bottom) / 2, 158, 1e-3) << w << "x" << h;
    }
}

TEST_F(ShellScreens, TwoQuickTapsOnStartOpenTheDifficultyScreenOnce) {
    run(MainMenuScreen::createScene());
    wait(2.0);
    current = tree();
    const JsonValue* start = shownOnce(current, kMenuButtons[0]);
    ASSERT_NE(start, nullptr);
    auto [x, y] = testsupport::boxCentre(*start);
    // Queued touches are given in frame pixels, while the tree's boxes are in design units.
    eng::Vec2 px = stage().view()->designToPixel({float(x), float(y)});
    clearTrace();
    // Both taps land in one frame, before the difficulty screen replaces the menu.
    for (int i = 0; i < 2; ++i) {
        stage().queueTouch({eng::TouchPhase::Began, px});
        stage().queueTouch({eng::TouchPhase::Ended, px});
    }
    runFrames(2);
    // Both taps are heard as clicks, yet only one scene enters: the second tap is handled but must
    // not open another screen.
    EXPECT_EQ(clicks(), 2);
    EXPECT_EQ(testsupport::sceneNames(events()), std::vector<std::string>{"DifficultySelect"});
}

TEST_F(ShellScreens, AboutPlaysMenuMusicUnlessTheMainMenuStopsIt) {
    // From the main menu: the about screen starts the music as it is built, then the
    // main menu stops it as it leaves.
    run(MainMenuScreen::createScene());
    wait(2.0);
    // Drops the events of building the menu and its own music, so the list below starts with the
    // tap.
    clearTrace();
    tapShown("bh_menu_about.png");
    wait(0.5);
    // The order matters: the stop comes after the about screen has started the music, so arriving
    // from the main menu ends in silence. From the other two screens below nothing stops it and
    // the music plays on.
    EXPECT_EQ(soundAndScenes(),
              (std::vector<std::string>{"effect click_button.mp3", "music Title.mp3", "stop-music",
                                        "scene About"}));

    struct Case {
        const char* name;
        std::function<eng::Scene*()> build;
    };
    for (const Case& c :
         std::vector<Case>{{"high scores", [] { return HighScores::createScene(); }},
                           {"how to play", [] { return HowToPlay::createScene(); }}}) {
        run(c.build());
        wait(0.5);
        clearTrace();
        tapShown("btn_back_up.png");
        wait(0.5);
        EXPECT_EQ(soundAndScenes(), (std::vector<std::string>{"effect click_button.mp3",
                                                              "music Title.mp3", "scene About"}))
            << c.name;
    }
}

TEST_F(ShellScreens, AboutShowsItsButtonsWithTheChalkboard) {
    run(About::createScene());
    expectBoardAfterTitle(1, {"HighScore", "HowToPlay", "btn_back_up.png"});
    // The two text buttons are missing from this list because shownImages skips nodes without a
    // picture.
    EXPECT_EQ(shownImages(),
              (std::vector<std::string>{"brewhaven_title.png", "rt_chalkboard_blank.png",
                                        "btn_back_up.png"}));
    current = tree();
    const JsonValue* high = shownOnce(current, "HighScore");
    const JsonValue* how = shownOnce(current, "HowToPlay");
    ASSERT_TRUE(high && how);
    // Stacked 25 apart around y 200, high scores on top.
    double gap = (*high)["box"][1].number - ((*how)["box"][1].number + (*how)["box"][3].number);
    // The gap runs from the top edge of the lower label to the bottom edge of the upper one. For
    // labels of equal height, 25 around y 200 puts those edges at 187.5 and 212.5.
    EXPECT_NEAR(gap, 25, 1e-3);
    EXPECT_NEAR(((*high)["box"][1].number + (*high)["box"][3].number + (*how)["box"][1].number) / 2,
                200, 1e-3);

    struct Case {
        const char* text;
        const char* next;
    };
    for (const Case& c :
         std::vector<Case>{{"HighScore", "HighScores"}, {"HowToPlay", "HowToPlay"}}) {
        // Each case needs a fresh about screen, since the tap of the case before has left it.
        run(About::createScene());
        wait(0.3);
        clearTrace();
        tapShown(c.text);
        runFrames(1);
        EXPECT_EQ(clicks(), 1) << c.text;
        EXPECT_EQ(testsupport::sceneNames(events()), std::vector<std::string>{c.next}) << c.text;
    }
}

TEST_F(ShellScreens, HowToPlayTurnsThroughThreePages) {
    // The reference held here keeps the screen alive for the raw pointer that the two direct
    // handler calls capture.
    eng::RefPtr<HowToPlay> howTo = HowToPlay::createScene();
    run(howTo.get());
    HowToPlay* h = howTo.get();
    current = tree();
    std::vector<const JsonValue*> order = testsupport::nodesWithImage(current, kHowToPages[0]);
    // Searched with nodesWithImage, not shownNodes, because the second page is still hidden at
    // this point.
    std::vector<const JsonValue*> serve = testsupport::nodesWithImage(current, kHowToPages[1]);
    ASSERT_EQ(order.size(), 1u);
    ASSERT_EQ(serve.size(), 1u);
    EXPECT_NEAR((*order[0])["box"][2].number, 0.76f * visW(), 1e-3);
    // The second page takes over the first one's scale instead of being fitted to 76% of the width
    // itself, so its own width depends on its picture.
    EXPECT_FLOAT_EQ((*serve[0])["scale"][0].number, (*order[0])["scale"][0].number);

    struct Step {
        const char* name;
        std::function<void()> act;
        int page;
        bool previousShown, nextShown;
    };
    auto tapNext = [this] { tap(410, 180); };
    auto tapPrevious = [this] { tap(71, 180); };
    // Past either end the arrow is hidden, so the handler is called directly: it only clicks.
    const std::vector<Step> steps = {
        {"next", tapNext, 2, true, true},
        {"next", tapNext, 3, true, false},
        {"next past the end", [h] { h->nextPage(nullptr); }, 3, true, false},
        {"previous", tapPrevious, 2, true, true},
        {"previous", tapPrevious, 1, false, true},
        {"previous past the start", [h] { h->previousPage(nullptr); }, 1, false, true},
    };
    // The steps form one chain, each starting on the page the last one left: 2, 3, 3, 2, 1, 1.
    // Moving or removing one changes what the later ones should expect.
    for (const Step& s : steps) {
        int before = clicks();
        s.act();
        // Clicks add up over the whole test, so each step is measured against the count just
        // before it.
        EXPECT_EQ(clicks(), before + 1) << s.name;
        HowToShows shows = howToShows();
        EXPECT_EQ(shows.page, s.page) << s.name;
        EXPECT_EQ(shows.previousShown, s.previousShown) << s.name;
        EXPECT_EQ(shows.nextShown, s.nextShown) << s.name;
    }

    // Leave on page 3 and come back through the about screen: page 1 again.
    tapNext();
    tapNext();
    // Makes sure the screen is left on a page other than the first; otherwise finding page 1 on
    // return would prove nothing.
    ASSERT_EQ(howToShows().page, 3);
    tap(240, 50);
    wait(0.3);
    tapShown("HowToPlay");
    runFrames(1);
    // Looks at the running scene instead of h, which still points to the screen that was left on
    // page 3.
    ASSERT_NE(dynamic_cast<HowToPlay*>(stage().runningScene()), nullptr);
    HowToShows again = howToShows();
    EXPECT_EQ(again.page, 1);
    EXPECT_FALSE(again.previousShown);
    EXPECT_TRUE(again.nextShown);
}

}  // namespace
