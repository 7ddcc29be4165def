// On the smallest phone the game lays out for (800 x 360 CSS pixels), every button,
// menu item, station and shelf takes a thumb's touch: over 44 x 44 pixels round its
// centre, each touch goes to it, unless it lands on another target's picture or
// nearer another target's centre.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/Navigation.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/View.h"
#include "gameplay_fixture.h"

namespace {

// The item is borrowed from the running scene, so a target is good only while that scene stands.
struct Target {
    eng::MenuItem* item;
    eng::Vec2 centre;  // world design units
    std::string name;
};

// Walks the whole tree and goes on below a menu item too, so nested items are found. The name
// serves failure messages only: the picture's file or the label's text, and empty for other kinds
// of item.
void collectTargets(eng::Node* node, std::vector<Target>& out) {
    if (auto* item = dynamic_cast<eng::MenuItem*>(node)) {
        if (item->isShown() && item->isEnabled()) {
            eng::Size s = item->contentSize();
            std::string name;
            if (auto* sprite = dynamic_cast<eng::MenuItemSprite*>(item))
                if (auto* picture = dynamic_cast<eng::Sprite*>(sprite->normalNode()))
                    name = picture->imageName();
            if (auto* text = dynamic_cast<eng::MenuItemText*>(item)) name = text->label()->string();
            // The middle is taken in the item's own space, then carried to world space through its
            // parents.
            out.push_back({item, item->toWorldSpace({s.width / 2, s.height / 2}), name});
        }
    }
    for (eng::Node* child : node->children()) collectTargets(child, out);
}

// The point is brought into the item's own space, so the test is against a plain rectangle from
// 0,0 to its content size.
bool onPicture(const Target& t, eng::Vec2 world) {
    eng::Size s = t.item->contentSize();
    return eng::Rect(0, 0, s.width, s.height).contains(t.item->toNodeSpace(world));
}

class TouchAreas : public gameplaytest::GameplayFixture {
protected:
    // Checks every target of the running screen called SCREEN.
    void expectThumbSized(const std::string& screen) {
        std::vector<Target> targets;
        collectTargets(stage().runningScene(), targets);
        // Time stands still while the touches probe, so nothing moves under them.
        stage().pause();
        ASSERT_FALSE(targets.empty()) << screen;
        const eng::View& view = *stage().view();
        eng::Size frame = view.frameSize();
        // Half a pixel inside the edge: for 44 pixels this is 21.5, so the outermost probes still
        // lie within the square.
        const float half = eng::Menu::kLeastTouchPixels / 2 - 0.5f;
        for (const Target& t : targets) {
            eng::Vec2 mid = view.designToPixel(t.centre);
            bool missed = false;  // one miss a target tells enough
            for (int i = 0; i <= 6 && !missed; ++i) {
                for (int j = 0; j <= 6 && !missed; ++j) {
                    // Seven steps each way, a third of the half width apart: i = 0 is mid - 21.5,
                    // i = 3 the centre, i = 6 mid + 21.5.
                    eng::Vec2 px{mid.x - half + i * half / 3, mid.y - half + j * half / 3};
                    // A target near the edge has part of its square off the screen, where no
                    // finger can land.
                    if (px.x < 0 || px.y < 0 || px.x >= frame.width || px.y >= frame.height)
                        continue;
                    eng::Vec2 at = view.pixelToDesign(px);
                    stage().queueTouch({eng::TouchPhase::Began, px});
                    // A queued touch is handled by the next frame; a step of 0 lets no time pass.
                    stage().frame(0, nullptr);
                    const Target* got = nullptr;
                    for (const Target& o : targets)
                        if (o.item->isSelected()) got = &o;
                    // Cancelled, not ended, so that the item is let go without being activated and
                    // the screen stays for the next probe.
                    stage().queueTouch({eng::TouchPhase::Cancelled, px});
                    stage().frame(0, nullptr);
                    auto far = [&](const Target& o) {
                        return std::hypot(at.x - o.centre.x, at.y - o.centre.y);
                    };
                    // A touch nobody took is never fair. Otherwise the taker must be this target,
                    // have the point on its picture, or be no farther from it than this target;
                    // the small slack lets rounding pass at equal distances.
                    bool fair =
                        got && (got == &t || onPicture(*got, at) || far(*got) <= far(t) + 1e-3f);
                    EXPECT_TRUE(fair) << screen << ": " << t.name << " misses a touch at pixel "
                                      << px.x << ", " << px.y << " that "
                                      << (got ? got->name : std::string("nothing")) << " takes";
                    missed = !fair;
                }
            }
        }
        stage().resume();
    }
};

TEST_F(TouchAreas, EveryTargetTakesAThumbOnTheSmallestPhone) {
    // Set before any screen opens, so that each is laid out for this frame.
    setFrame(800, 360);
    struct Screen {
        const char* name;
        std::function<void()> open;
    };
    // The order matters: each pause entry taps a button of the level opened by the entry just
    // before it.
    const Screen screens[] = {
        {"main menu", nav::toMainMenu},
        {"terms", nav::toTerms},
        {"difficulty", nav::toDifficultySelect},
        {"about", nav::toAbout},
        {"how to play", nav::toHowToPlay},
        {"cafe high scores", nav::toCafeHighScores},
        {"minigame menu", nav::toEGMainMenu},
        {"minigame how-to", nav::toEGHowTo},
        {"minigame high scores", nav::toEGHighScores},
        {"cafe level",
         [this] {
             // A hard run shows every station at once, so all of them are probed.
             prepareLevel(gameplaytest::Level{.number = 4, .hard = true});
             nav::toCafeLevel();
         }},
        {"cafe pause", [this] { tapShown("button_pause.png"); }},
        {"minigame level", nav::toEGLevel},
        {"minigame pause", [this] { tapShown("button_pause_egg.png"); }},
    };
    for (const Screen& s : screens) {
        s.open();
        wait(3.0);  // menus slide in
        expectThumbSized(s.name);
    }
}

}  // namespace
