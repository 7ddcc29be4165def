// Every screen of both games on the screen shapes players have, from 4:3 to 21:9,
// drawn as the window draws it: no edge of the picture is left black, what a player
// reads or touches (texts, buttons with the stations among them, counters, life
// icons) shows whole, the minigame's digits have their strokes, and no backdrop is
// stretched unevenly.
//
// "Shows whole": the part of a picture that holds its pixels (its trim, for pictures
// with transparent margins) lies inside the visible rectangle; a box that reaches past
// an edge anyway is cut only where the picture changes along that edge without it (a
// label's room round its text, a digit cell's headroom hold nothing). Backdrops reach
// past the screen on purpose and are held to an even scale instead.
// With BREWHAVEN_SHAPE_SHOTS set to a folder, the screenshots are kept there.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Navigation.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/View.h"
#include "gameplay_fixture.h"
#include "minigame/EGRunState.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

namespace fs = std::filesystem;

// A screenshot's pixels, read back as RGBA, rows from the top.
class Shot {
public:
    explicit Shot(const std::string& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        SDL_Surface* s =
            loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (loaded) SDL_FreeSurface(loaded);
        if (!s) return;
        w = s->w;
        h = s->h;
        bytes.resize(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            std::memcpy(&bytes[static_cast<size_t>(y) * w * 4],
                        static_cast<Uint8*>(s->pixels) + y * s->pitch, static_cast<size_t>(w) * 4);
        SDL_FreeSurface(s);
    }
    int width() const { return w; }
    int height() const { return h; }
    // The brightest channel of pixel (X, Y).
    int brightness(int x, int y) const {
        const Uint8* p = &bytes[(static_cast<size_t>(y) * w + x) * 4];
        return std::max({p[0], p[1], p[2]});
    }

private:
    int w = 0, h = 0;
    std::vector<Uint8> bytes;
};

// The picture's four edges, in the order the checks list them.
const char* const kEdges[4] = {"top", "bottom", "left", "right"};

// Pixel I (from the top or the left) along edge E of SHOT, as (x, y).
std::pair<int, int> edgePixel(const Shot& shot, int e, int i) {
    switch (e) {
        case 0:
            return {i, 0};
        case 1:
            return {i, shot.height() - 1};
        case 2:
            return {0, i};
        default:
            return {shot.width() - 1, i};
    }
}
int edgeLength(const Shot& shot, int e) { return e < 2 ? shot.width() : shot.height(); }

// Whether edge E of SHOT is nearly all black.
bool blackLine(const Shot& shot, int e) {
    int n = edgeLength(shot, e), black = 0;
    for (int i = 0; i < n; ++i) {
        auto [x, y] = edgePixel(shot, e, i);
        black += shot.brightness(x, y) <= 8;
    }
    return black * 10 >= n * 9;
}

// The frame's clear shows through as black: an edge of the picture along which it is
// nearly all black is a band the view or a backdrop leaves uncovered, a pixel deep or more.
std::string blackEdges(const Shot& shot) {
    std::string out;
    for (int e = 0; e < 4; ++e)
        if (blackLine(shot, e)) out += std::string(out.empty() ? "" : ", ") + kEdges[e];
    return out;
}

// The part of SPRITE's content that holds its pixels, in its own content units.
eng::Rect shownContent(const eng::Sprite& sprite) {
    eng::Rect part = sprite.frame()     ? sprite.frame()->shownPart()
                     : sprite.texture() ? sprite.texture()->shownPart()
                                        : eng::Rect(0, 0, 1, 1);
    eng::Size whole = sprite.wholeSize();
    eng::Rect crop = sprite.crop();
    float x0 = std::max(part.minX() * whole.width, crop.minX());
    float x1 = std::min(part.maxX() * whole.width, crop.maxX());
    float y0 = std::max((1 - part.maxY()) * whole.height, crop.minY());
    float y1 = std::min((1 - part.minY()) * whole.height, crop.maxY());
    return eng::Rect(x0 - crop.minX(), y0 - crop.minY(), std::max(0.0f, x1 - x0),
                     std::max(0.0f, y1 - y0));
}

// A picture that fills the screen behind the rest: its core is laid over the design
// area, margins and all.
bool isBackdrop(const eng::Sprite& sprite) {
    const eng::Texture* t = sprite.texture();
    if (!t || sprite.frame()) return false;
    eng::Rect core = t->corePixels();
    return core.size.width < t->pixelWidth() || core.size.height < t->pixelHeight();
}

// Pictures drawn to reach past one edge of the screen, and how far (design units) they do at
// 3:2, the shape the cafe was drawn for: the pause tab hangs from the top, the shelves stand
// against the left wall, the bin stands in the foreground. Elsewhere they may reach as far.
struct Overhang {
    const char* image;
    char edge;  // 't'op, 'b'ottom, 'l'eft, 'r'ight
    float most;
};
const Overhang kOverhangs[] = {{"button_pause.png", 't', 30},
                               {"bh_shelf_top.png", 'l', 9},
                               {"bh_shelf_mid.png", 'l', 9},
                               {"bh_shelf_bot.png", 'l', 9},
                               // 32.7 at 3:2; 16:9 stands it at 3% of a shorter height,
                               // 1.5 lower against the screen's bottom edge
                               {"rt_trash.png", 'b', 34.5f}};

// One of the minigame's life icons: the cupcakes that fall share their picture, but
// each of those carries its belt's tag.
bool isLife(const eng::Sprite& sprite) {
    return sprite.imageName() == "cake_straw.png" && sprite.tag() == -1;
}

struct Frame {
    int width, height;
};

class ScreenShapes : public gameplaytest::GameplayFixture,
                     public ::testing::WithParamInterface<Frame> {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        if (const char* keep = std::getenv("BREWHAVEN_SHAPE_SHOTS")) shotDir = keep;
        if (shotDir.empty()) shotDir = scratch.path();
        fs::create_directories(shotDir);
    }

    // Draws the running screen as the window would into FILE (under the shots' folder).
    Shot draw(const std::string& file) {
        std::string path = shotDir + "/" + file;
        const Frame f = GetParam();
        EXPECT_TRUE(sdl::renderSceneToPng(path, f.width, f.height, {})) << file;
        return Shot(path);
    }

    // Draws the running screen and checks it; SCREEN names it, COUNTERS says that it has
    // digit counters.
    void expectWhole(const std::string& screen, bool counters) {
        const Frame f = GetParam();
        const std::string name =
            std::to_string(f.width) + "x" + std::to_string(f.height) + "-" + screen;
        Shot shot = draw(name + ".png");
        ASSERT_EQ(shot.width(), f.width) << screen;
        std::string black = blackEdges(shot);
        EXPECT_TRUE(black.empty()) << screen << ": black along the " << black << " edge";

        const eng::View& view = *stage().view();
        const eng::Rect visible(view.visibleOrigin().x, view.visibleOrigin().y,
                                view.visibleSize().width, view.visibleSize().height);
        const float slack = 1 / view.scaleX();  // a pixel
        // How far BOX reaches past each edge (top, bottom, left, right), in design units.
        auto past = [&](const eng::Rect& r) {
            return std::array<float, 4>{r.maxY() - visible.maxY(), visible.minY() - r.minY(),
                                        visible.minX() - r.minX(), r.maxX() - visible.maxX()};
        };
        auto describe = [](const eng::Rect& r) {
            return "(" + std::to_string(r.minX()) + ", " + std::to_string(r.minY()) + ") to (" +
                   std::to_string(r.maxX()) + ", " + std::to_string(r.maxY()) + ")";
        };
        struct Reach {
            eng::Node* node;
            eng::Rect box;
            std::string name;
        };
        std::vector<Reach> reaching;  // past an edge further than they are drawn to
        int countersSeen = 0;
        std::function<void(eng::Node&, bool)> walk = [&](eng::Node& n, bool button) {
            if (!n.isShown() || n.opacity() == 0) return;
            button = button || dynamic_cast<eng::MenuItem*>(&n);
            eng::Size size = n.contentSize();
            const auto* sprite = dynamic_cast<const eng::Sprite*>(&n);
            const auto* text = dynamic_cast<const eng::Label*>(&n);
            const auto* counter = dynamic_cast<const eng::AtlasLabel*>(&n);
            eng::Rect box;
            std::string what;
            if (sprite && isBackdrop(*sprite)) {
                eng::Affine t = n.nodeToWorld();
                float sx = std::hypot(t.a, t.b), sy = std::hypot(t.c, t.d);
                // The core is laid over the design area to its tier's rounding of a pixel.
                EXPECT_NEAR(sx / sy, 1, 0.01)
                    << screen << ": " << sprite->imageName() << " is scaled " << sx << " by " << sy;
            } else if (sprite && (button || isLife(*sprite))) {
                box = eng::transformRect(shownContent(*sprite), n.nodeToWorld());
                what = sprite->imageName();
            } else if ((text || counter) && size.width > 0) {
                box = eng::transformRect(eng::Rect(0, 0, size.width, size.height), n.nodeToWorld());
                what = "\"" + (text ? text->string() : counter->string()) + "\"";
                if (counter && counters) {
                    ++countersSeen;
                    EXPECT_TRUE(hasStrokes(shot, view, box))
                        << screen << ": the counter " << what << " draws no digit";
                }
            }
            if (!what.empty()) {
                std::array<float, 4> over = past(box);
                for (const Overhang& o : kOverhangs)
                    if (sprite && sprite->imageName() == o.image)
                        over[std::string("tblr").find(o.edge)] -= o.most;
                if (*std::max_element(over.begin(), over.end()) > slack)
                    reaching.push_back({&n, box, what});
            }
            for (eng::Node* child : n.children()) walk(*child, button);
        };
        walk(*stage().runningScene(), false);
        if (counters) {
            EXPECT_GE(countersSeen, 2) << screen << ": the counters are missing";
        }
        // A box may reach past the screen where it holds nothing drawn (a label's
        // room round its text, a digit cell's headroom): it is cut only where the
        // picture changes along the screen's edge without it.
        for (const Reach& r : reaching) {
            r.node->setVisible(false);
            Shot without = draw(name + "-without.png");
            r.node->setVisible(true);
            std::string cut = changedEdges(shot, without, view, r.box, past(r.box), slack);
            EXPECT_TRUE(cut.empty())
                << screen << ": " << r.name << " at " << describe(r.box) << " is cut at the " << cut
                << " by the screen " << describe(visible);
        }
    }

    // The edges (of top, bottom, left, right) that BOX reaches past (OVER) along which
    // the two pictures differ within BOX's span.
    static std::string changedEdges(const Shot& a, const Shot& b, const eng::View& view,
                                    const eng::Rect& box, const std::array<float, 4>& over,
                                    float slack) {
        eng::Vec2 lo = view.designToPixel({box.minX(), box.maxY()});
        eng::Vec2 hi = view.designToPixel({box.maxX(), box.minY()});
        std::string out;
        for (int e = 0; e < 4; ++e) {
            if (over[e] <= slack) continue;
            // BOX's span along the edge, in pixels.
            int from = int(e < 2 ? lo.x : lo.y), to = int(e < 2 ? hi.x : hi.y);
            from = std::max(from, 0);
            to = std::min(to, edgeLength(a, e) - 1);
            bool differs = false;
            for (int i = from; i <= to && !differs; ++i) {
                auto [x, y] = edgePixel(a, e, i);
                differs = std::abs(a.brightness(x, y) - b.brightness(x, y)) > 24;
            }
            if (differs) out += std::string(out.empty() ? "" : ", ") + kEdges[e];
        }
        return out;
    }

    // Dark pixels inside BOX (design units) of the picture: a digit's outline.
    static bool hasStrokes(const Shot& shot, const eng::View& view, const eng::Rect& box) {
        eng::Vec2 a = view.designToPixel({box.minX(), box.maxY()});
        eng::Vec2 b = view.designToPixel({box.maxX(), box.minY()});
        int dark = 0;
        for (int y = std::max(0, int(a.y)); y < std::min(shot.height(), int(b.y)); ++y)
            for (int x = std::max(0, int(a.x)); x < std::min(shot.width(), int(b.x)); ++x)
                dark += shot.brightness(x, y) < 80;
        return dark >= 4;
    }

    testsupport::TempDir scratch;
    std::string shotDir;
};

TEST_P(ScreenShapes, EveryScreenFillsTheShapeWithNothingCut) {
    const Frame f = GetParam();
    setFrame(static_cast<float>(f.width), static_cast<float>(f.height));
    struct Screen {
        const char* name;
        std::function<void()> open;
        double settle;  // seconds until it stands still
        bool counters = false;
    };
    const Screen screens[] = {
        {"splash", nav::startWithSplash, 0.5},
        {"terms", nav::toTerms, 1},
        {"main-menu", nav::toMainMenu, 2.5},
        {"difficulty", nav::toDifficultySelect, 2.5},
        {"cafe-level",
         [this] {
             prepareLevel(gameplaytest::Level{.number = 4, .hard = true});
             nav::toCafeLevel();
             runFrames(1);
             scene = dynamic_cast<GameplayScene*>(stage().runningScene());
             ASSERT_NE(scene, nullptr);
             // A customer at every place, each with an order bubble up.
             for (int place = 1; place <= 3; ++place) arrive(place, {place, 1, 0, 0, 1, 1, 1});
         },
         0.5},
        {"cafe-pause", [this] { tapShown("button_pause.png"); }, 1},
        {"cafe-results", nav::toCafeResults, 3},
        {"cafe-game-over", nav::toCafeGameOver, 3},
        {"cafe-high-scores", nav::toCafeHighScores, 2.5},
        {"how-to-play", nav::toHowToPlay, 2.5},
        {"about", nav::toAbout, 2.5},
        {"more-games", nav::toMoreGames, 2},
        {"minigame-menu", nav::toEGMainMenu, 2.5},
        {"minigame-how-to", nav::toEGHowTo, 2.5},
        {"minigame-level",
         [this] {
             // The cupcakes fall as the game's own generator draws them.
             recorder->setRandom(nullptr);
             minigame::run().newRun();
             nav::toEGLevel();
         },
         2, true},
        {"minigame-pause", [this] { tapShown("button_pause_egg.png"); }, 1},
        {"minigame-results", nav::toEGResults, 3},
        {"minigame-game-over", nav::toEGGameOver, 3},
        {"minigame-high-scores", nav::toEGHighScores, 2.5},
    };
    for (const Screen& s : screens) {
        // A pause board leaves the stage paused until the player goes on; the next screen
        // opens as after Resume.
        if (stage().isPaused()) stage().resume();
        s.open();
        wait(s.settle);
        expectWhole(s.name, s.counters);
    }
}

// The table's frames: 4:3 and 16:10 desktops, 3:2 and 16:9, phones, 21:9 monitors.
const Frame kFrames[] = {{800, 600},   {1024, 768},  {1280, 800},  {960, 640},
                         {1920, 1080}, {2532, 1170}, {2560, 1080}, {3440, 1440},
                         {844, 390},   {800, 360},   {1280, 960}};

INSTANTIATE_TEST_SUITE_P(Frames, ScreenShapes, ::testing::ValuesIn(kFrames),
                         [](const testing::TestParamInfo<Frame>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
