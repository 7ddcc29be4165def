/*
 * Renders small scenes to pixels and compares colours at chosen points. RenderFixture writes a
 * two-coloured picture into a folder of its own, makes that the asset root and puts a fresh view
 * on the stage. The tests on it build a scene, call show() to put it on the stage, then shot() to
 * render it to a PNG and read it back as a Picture. Canvas builds on the fixture and drives an
 * SdlRenderer straight onto a surface in memory, without the stage's scene. The last test uses no
 * fixture and draws one scene twice through an accelerated renderer, so it sets up and takes down
 * SDL by itself.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/BuiltinFont.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/Texture.h"
#include "engine/View.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

namespace fs = std::filesystem;

// Channels are ints rather than bytes, so a failure message streams them as numbers and not as
// characters.
struct Rgba {
    int r, g, b, a;
};

// The pixels of a picture, read back as RGBA.
class Picture {
public:
    explicit Picture(SDL_Surface* source) {
        // A null surface, or one that cannot be converted, leaves a 0 x 0 picture; a caller must
        // check the size before it reads pixels.
        if (!source) return;
        // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, which is what
        // at() relies on.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
        if (!s) return;
        w = s->w;
        h = s->h;
        bytes.resize(static_cast<size_t>(w) * h * 4);
        // Copied row by row because a surface's pitch may be longer than width * 4 bytes, while
        // bytes is packed without gaps.
        for (int y = 0; y < h; ++y)
            std::memcpy(&bytes[static_cast<size_t>(y) * w * 4],
                        static_cast<Uint8*>(s->pixels) + y * s->pitch, static_cast<size_t>(w) * 4);
        SDL_FreeSurface(s);
    }
    int width() const { return w; }
    int height() const { return h; }
    // The point is not checked against the size. In a 960 pixel wide picture (1, 1) starts at byte
    // (960 + 1) * 4 = 3844.
    Rgba at(int x, int y) const {
        const Uint8* p = &bytes[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // The box is half open: x1 and y1 lie just outside it. It is not clipped to the picture, so
    // the caller keeps it inside.
    bool anyInBox(int x0, int y0, int x1, int y1, bool (*test)(Rgba)) const {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (test(at(x, y))) return true;
        return false;
    }

private:
    int w = 0, h = 0;
    std::vector<Uint8> bytes;
};

// Ten levels either way absorb rounding in blending and scaling: a wanted 128 takes 118 to 138.
bool near(int value, int want) { return value >= want - 10 && value <= want + 10; }
// Alpha is left out of the comparison, so the fourth number of a wanted colour has no effect.
bool same(Rgba c, Rgba want) { return near(c.r, want.r) && near(c.g, want.g) && near(c.b, want.b); }
// Tight enough that the blue backdrop, the red over it and the green and white of halves.png all
// fail it.
bool isMagenta(Rgba c) { return c.r > 240 && c.g < 16 && c.b > 240; }
// Judges by the sum of the channels, so a grey of 20, 20, 20 still counts as black and faint edge
// pixels of text are ignored.
bool isNotBlack(Rgba c) { return c.r + c.g + c.b > 60; }

// The project's own font is tried before the system one. An empty result tells the caller to skip
// its test.
std::string firstFont() {
    for (const std::string& f : {std::string(BREWHAVEN_ASSET_DIR) + "/DefaultMenuFont.ttf",
                                 std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")})
        if (fs::exists(f)) return f;
    return "";
}

// A 960 x 640 view (2 pixels a design unit) over an asset folder holding a
// 40 x 20 picture: left half green, right half white.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("bh_render_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect left{0, 0, 20, 20}, right{20, 0, 20, 20};
        SDL_FillRect(pic, &left, SDL_MapRGBA(pic->format, 0, 255, 0, 255));
        SDL_FillRect(pic, &right, SDL_MapRGBA(pic->format, 255, 255, 255, 255));
        ASSERT_EQ(IMG_SavePNG(pic, (dir / "halves.png").c_str()), 0);
        SDL_FreeSurface(pic);
        eng::setAssetRoot(dir.string());
        // The stage is one object for the whole process, so whatever an earlier test left on it
        // goes before the new view is set.
        eng::Stage::instance().reset();
        eng::Stage::instance().setView(std::make_unique<eng::View>("test", 960, 640));
    }
    void TearDown() override {
        // The stage lets go first, then the pool is drained, and the folder with the pictures is
        // deleted last.
        eng::Stage::instance().reset();
        eng::drainReleasePool();
        fs::remove_all(dir);
    }
    // Runs one frame so the scene is on the stage.
    void show(eng::Scene* scene) {
        eng::Stage::instance().runWithScene(scene);
        eng::Stage::instance().frame(0, nullptr);
    }
    // Goes through a real PNG file, so the saving is tested along with the drawing. The size asked
    // for is the picture's and may differ from the view's. EXPECT is used because a fatal
    // assertion cannot stand in a function that returns a value.
    Picture shot(int w, int h, const std::vector<sdl::AdPlaceholder>& ads = {}) {
        std::string file = (dir / "shot.png").string();
        EXPECT_TRUE(sdl::renderSceneToPng(file, w, h, ads));
        SDL_Surface* s = IMG_Load(file.c_str());
        Picture p(s);
        if (s) SDL_FreeSurface(s);
        return p;
    }
    // Blue backdrop, a half-transparent red quarter, the picture plain and mirrored,
    // and a sprite of a missing file.
    eng::Scene* knownScene() {
        eng::Scene* scene = eng::Scene::create();
        // Children are drawn in the order they are added, so the backdrop comes first and the red
        // layer blends over it.
        scene->addChild(eng::ColorLayer::create({0, 0, 255, 255}));
        scene->addChild(eng::ColorLayer::create({255, 0, 0, 128}, 240, 160));
        eng::Sprite* plain = eng::Sprite::create("halves.png");
        // The position is the picture's centre, so design points at x 350 and 370 fall on its two
        // different halves.
        plain->setPosition(360, 240);
        scene->addChild(plain);
        eng::Sprite* mirrored = eng::Sprite::create("halves.png");
        mirrored->setPosition(360, 80);
        mirrored->setFlipX(true);
        scene->addChild(mirrored);
        eng::Sprite* missing = eng::Sprite::create("nowhere.png");
        // Above the red quarter, which ends at y = 160, so the placeholder stands on plain blue.
        missing->setPosition(120, 240);
        scene->addChild(missing);
        return scene;
    }
    fs::path dir;
};

TEST_F(RenderFixture, SceneDrawsAtAnyPictureSize) {
    show(knownScene());
    struct Sample {
        float x, y;  // design point
        Rgba want;
    };
    // Design points count y upwards from the bottom. Red with alpha 128 over blue gives 255 * 128
    // / 255 = 128 red and leaves 127 blue.
    const Sample samples[] = {
        {470, 310, {0, 0, 255, 255}},   // backdrop
        {100, 60, {128, 0, 127, 255}},  // red over blue, half alpha
        {350, 240, {0, 255, 0, 255}},   // left of the picture
        {370, 240, {255, 255, 255, 255}},
        {350, 80, {255, 255, 255, 255}},  // mirrored: white on the left
        {370, 80, {0, 255, 0, 255}},
    };
    // Both sizes have the view's 3:2 shape, so there are no bars and one factor converts both
    // axes.
    for (auto [w, h] : {std::pair{960, 640}, std::pair{480, 320}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Picture p = shot(w, h);
        // Fatal, because at() on a picture of another size would read outside its bytes.
        ASSERT_EQ(p.width(), w);
        ASSERT_EQ(p.height(), h);
        // Pixels per design unit: 2 at 960 wide, 1 at 480 wide.
        float k = w / 480.0f;
        for (const Sample& s : samples) {
            // Picture rows count downwards, hence 320 - y. At k = 2 the design point (350, 240)
            // becomes pixel (700, 160).
            Rgba c = p.at(static_cast<int>(s.x * k), static_cast<int>((320 - s.y) * k));
            EXPECT_TRUE(same(c, s.want))
                << "at " << s.x << "," << s.y << ": " << c.r << " " << c.g << " " << c.b;
        }
        // The missing sprite stands at (120, 240), which is 320 - 240 = 80 units from the top. At
        // k = 2 the box runs 16 pixels each way from pixel (240, 160).
        int cx = static_cast<int>(120 * k), cy = static_cast<int>(80 * k),
            r = static_cast<int>(8 * k);
        EXPECT_TRUE(p.anyInBox(cx - r, cy - r, cx + r, cy + r, isMagenta))
            << "the missing picture shows no placeholder";
    }
}

// SDL's software filler crashed on one textured quad covering most of the
// frame (a stretched 1024 x 683 background); the renderer cuts such quads up.
TEST_F(RenderFixture, FullScreenStretchedPictureDraws) {
    SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, 1024, 683, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(big, nullptr, SDL_MapRGBA(big->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(big, (dir / "big.png").c_str()), 0);
    SDL_FreeSurface(big);
    eng::Scene* scene = eng::Scene::create();
    eng::Sprite* back = eng::Sprite::create("big.png");
    // Dividing by the content size stretches the picture over the whole 480 x 320 design area,
    // whatever size the texture reports.
    back->setScaleX(480 / back->contentSize().width);
    back->setScaleY(320 / back->contentSize().height);
    back->setPosition(240, 160);
    scene->addChild(back);
    show(scene);
    Picture p = shot(960, 640);
    // Two opposite corners, one pixel in, and the middle: a piece left out or misplaced there
    // would not be green.
    for (auto [x, y] : {std::pair{1, 1}, std::pair{958, 638}, std::pair{480, 320}})
        EXPECT_TRUE(same(p.at(x, y), {0, 255, 0, 255})) << x << "," << y;
}

// An opaque layer over the whole frame is drawn as the frame's clear: it must
// still leave the letterbox bars black, and a smaller one only its own part.
TEST_F(RenderFixture, OpaqueBackdropFillsTheFrameAndNoMore) {
    const Rgba white{255, 255, 255, 255}, black{0, 0, 0, 255};
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::ColorLayer::create({255, 255, 255, 255}));
    show(scene);
    Picture wide = shot(1200, 640);  // the 960 x 640 frame with 120 px bars each side
    EXPECT_TRUE(same(wide.at(60, 320), black)) << "left bar";
    EXPECT_TRUE(same(wide.at(1140, 320), black)) << "right bar";
    // The frame spans x 120 to 1079, so 125 and 1075 test the layer just inside its two edges.
    EXPECT_TRUE(same(wide.at(125, 5), white));
    EXPECT_TRUE(same(wide.at(1075, 635), white));
    // Without bars the layer has to reach the outermost pixels.
    Picture exact = shot(960, 640);
    EXPECT_TRUE(same(exact.at(0, 0), white));
    EXPECT_TRUE(same(exact.at(959, 639), white));

    eng::Scene* part = eng::Scene::create();
    // 240 of the 480 design units: the layer ends at pixel 480, so x = 240 lies inside it and x =
    // 720 outside.
    part->addChild(eng::ColorLayer::create({255, 255, 255, 255}, 240, 320));
    show(part);
    Picture half = shot(960, 640);
    EXPECT_TRUE(same(half.at(240, 320), white));
    EXPECT_TRUE(same(half.at(720, 320), black));
}

TEST_F(RenderFixture, AdPlaceholdersCoverTheirArea) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::ColorLayer::create({0, 0, 255, 255}));
    show(scene);
    const Rgba blue{0, 0, 255, 255};
    // With the flag false the placeholder takes a strip that includes row 630, near the bottom,
    // and leaves the middle of the scene visible. With true, as in the second shot, it reaches the
    // middle and the corner too.
    Picture banner = shot(960, 640, {{"MoPub banner", false}});
    EXPECT_FALSE(same(banner.at(480, 630), blue));
    EXPECT_TRUE(same(banner.at(480, 300), blue));
    Picture full = shot(960, 640, {{"MoPub banner", false}, {"AdColony video", true}});
    EXPECT_FALSE(same(full.at(480, 300), blue));
    EXPECT_FALSE(same(full.at(10, 10), blue));
}

// White item text must read over a pale picture too: it is drawn inside a dark ring.
TEST_F(RenderFixture, WhiteMenuTextReadsOverWhite) {
    std::string font = firstFont();
    if (font.empty()) GTEST_SKIP() << "no font to draw with";
    // Copied under the asset root because the item names its font by a path relative to that
    // folder.
    fs::copy_file(font, dir / "menu.ttf");
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::ColorLayer::create({255, 255, 255, 255}));
    eng::MenuItemText* item = eng::MenuItemText::create("RESUME", "menu.ttf", 28, nullptr);
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(240, 160);
    scene->addChild(menu);
    show(scene);
    Picture p = shot(960, 640);
    // The box is relative to the menu, so the menu's position (240, 160) is added before doubling
    // to pixels. The flip makes maxY the upper row: a maxY of 14 gives row (320 - 160 - 14) * 2 =
    // 292.
    eng::Rect box = item->boundingBox();
    int x0 = static_cast<int>((240 + box.minX()) * 2),
        x1 = static_cast<int>((240 + box.maxX()) * 2);
    int y0 = static_cast<int>((320 - 160 - box.maxY()) * 2);
    int y1 = static_cast<int>((320 - 160 - box.minY()) * 2);
    // Backdrop and letters are both white, so a dark pixel in the box can come from nothing but
    // the ring.
    EXPECT_TRUE(p.anyInBox(x0, y0, x1, y1, [](Rgba c) { return c.r + c.g + c.b < 200; }))
        << "no outline round the white text";
}

// Resetting the stage takes away the view that SetUp installed. The render must then report
// failure and leave no file behind.
TEST_F(RenderFixture, NoViewWritesNothing) {
    eng::Stage::instance().reset();
    std::string file = (dir / "none.png").string();
    EXPECT_FALSE(sdl::renderSceneToPng(file, 960, 640));
    EXPECT_FALSE(fs::exists(file));
}

// An SdlRenderer drawing straight into a 960 x 640 surface.
class Canvas : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_RGBA32);
        // The software renderer draws into the surface but does not own it, so TearDown frees
        // both.
        soft = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(soft, nullptr);
        renderer = std::make_unique<sdl::SdlRenderer>(soft);
    }
    // Goes from user to used: the SdlRenderer draws through soft, and soft draws into surface. The
    // fixture's own TearDown comes last.
    void TearDown() override {
        renderer.reset();
        SDL_DestroyRenderer(soft);
        SDL_FreeSurface(surface);
        RenderFixture::TearDown();
    }
    Picture pixels() {
        // SDL queues draw commands; without the flush the surface might not hold the last ones
        // yet.
        SDL_RenderFlush(soft);
        return Picture(surface);
    }
    // Dereferences the stage's view, so it may be called only while the one from SetUp is in
    // place.
    const eng::View& view() { return *eng::Stage::instance().view(); }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* soft = nullptr;
    std::unique_ptr<sdl::SdlRenderer> renderer;
};

TEST_F(Canvas, TextFollowsTheLabelTransform) {
    std::string font = firstFont();
    if (font.empty()) GTEST_SKIP() << "no font to draw with";
    std::vector<eng::TextLine> lines = {{"WWWWWWWW", {0, 0}, 0}};
    struct Case {
        const char* name;
        eng::Affine world;
        bool wide;
    };
    // The second transform turns the line's x axis onto the view's y axis, so the same text must
    // come out taller than wide.
    const Case cases[] = {
        {"upright", eng::Affine::translate(100, 160), true},
        {"quarter turn", {0, 1, -1, 0, 240, 40}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second case measures its own text alone only because beginFrame wipes what the first
        // one drew.
        renderer->beginFrame(view());
        renderer->drawText({font, 20, &lines, c.world, {255, 255, 255, 255}, {}, 0});
        renderer->endFrame();
        Picture p = pixels();
        // The bounds start inside out, so maxX is still -1 after the loops if no pixel was lit.
        int minX = p.width(), maxX = -1, minY = p.height(), maxY = -1;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                if (isNotBlack(p.at(x, y))) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        ASSERT_GE(maxX, 0) << "no text drawn";
        int w = maxX - minX, h = maxY - minY;
        EXPECT_EQ(w > h, c.wide) << w << " x " << h;
        // Eight W's at 40 px each are far longer than one line is high.
        EXPECT_GT(std::max(w, h), 150);
    }
}

TEST_F(Canvas, TheBuiltInFontDraws) {
    std::vector<eng::TextLine> lines = {{"Brewhaven", {0, 0}, 0}};
    renderer->beginFrame(view());
    // kBuiltinFont stands in place of a font path, so this test needs no font file and has no
    // reason to skip.
    renderer->drawText({eng::kBuiltinFont,
                        20,
                        &lines,
                        eng::Affine::translate(100, 160),
                        {255, 255, 255, 255},
                        {},
                        0});
    renderer->endFrame();
    Picture p = pixels();
    EXPECT_TRUE(p.anyInBox(0, 0, p.width(), p.height(), isNotBlack)) << "no text drawn";
}

// 300 different strings in one frame overfill the cache, and the count must then equal the limit
// exactly, neither above nor below it.
TEST_F(Canvas, TextCacheStaysBounded) {
    std::string font = firstFont();
    if (font.empty()) GTEST_SKIP() << "no font to draw with";
    // The renderer holds a frame's text commands to its end, so each keeps its own lines.
    std::vector<std::vector<eng::TextLine>> lines(300, std::vector<eng::TextLine>(1));
    renderer->beginFrame(view());
    for (int i = 0; i < 300; ++i) {
        // The outer vector has its full size from the start and never grows, so the addresses
        // handed to drawText stay valid until endFrame.
        lines[i][0].text = std::to_string(i);
        renderer->drawText({font, 12, &lines[i], eng::Affine{}, {255, 255, 255, 255}, {}, 0});
    }
    renderer->endFrame();
    EXPECT_EQ(renderer->cachedTextLines(), sdl::SdlRenderer::kTextCacheSize);
}

TEST_F(Canvas, UploadIsFreedWhenTheTextureDies) {
    eng::RefPtr<eng::Texture> texture(eng::Texture::load("halves.png"));
    // Draining the pool drops the reference it holds and leaves the RefPtr as the owner, so
    // clearing it later really destroys the texture.
    eng::drainReleasePool();
    ASSERT_TRUE(texture->valid());
    eng::QuadCommand quad;
    quad.texture = texture.get();
    quad.source = {0, 0, 40, 20};
    // The corners go round the quad in order, matching the 40 x 20 source rectangle one to one.
    quad.corners[0] = {0, 0};
    quad.corners[1] = {40, 0};
    quad.corners[2] = {40, 20};
    quad.corners[3] = {0, 20};
    renderer->beginFrame(view());
    renderer->drawQuad(quad);
    renderer->endFrame();
    EXPECT_EQ(renderer->uploadedTextures(), 1u);
    // No further frame is drawn: the death of the texture alone must make the renderer, still
    // alive, drop its upload.
    texture = nullptr;
    EXPECT_EQ(renderer->uploadedTextures(), 0u);
}

// The generated pictures and frames drawn as the window draws them (OpenGL, offscreen),
// once cut down to the part inside their transparent margins and once whole: the same
// picture, but for rounding (one colour level) where the cut part's edges fall.
TEST(TrimmedPictures, DrawTheSamePixelsAsTheWholePictures) {
    // The hint is read when the video subsystem starts, so it has to be set before that.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 960, 640, SDL_WINDOW_HIDDEN);
    SDL_Renderer* gl =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
            : nullptr;
    SDL_Texture* target =
        gl ? SDL_CreateTexture(gl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 960, 640)
           : nullptr;
    // Each creation step passes a null on to the next, so this one check covers window, renderer
    // and target, and undoes whichever of them exist.
    if (!target) {
        if (gl) SDL_DestroyRenderer(gl);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no accelerated renderer: " << SDL_GetError();
    }
    // From here on drawing and SDL_RenderReadPixels both work on the texture, not on the hidden
    // window.
    SDL_SetRenderTarget(gl, target);
    eng::setAssetRoot(BREWHAVEN_ASSET_DIR);
    eng::Stage::instance().reset();
    eng::Stage::instance().setView(std::make_unique<eng::View>("test", 960, 640));
    eng::Stage::instance().setContentScaleFactor(2.1333f);
    ASSERT_TRUE(eng::Stage::instance().spriteFrames().addSheet("coffeegirl.plist"));
    ASSERT_TRUE(eng::Stage::instance().spriteFrames().addSheet("Coffee.plist"));
    // Turned, mirrored, scaled up and down, over a backdrop and over nothing.
    eng::RefPtr<eng::Scene> scene(eng::Scene::create());
    // Covers the left half alone, so a picture centred at x = 240 lies across its edge.
    scene->addChild(eng::ColorLayer::create({40, 90, 160, 255}, 240, 320));
    struct Placed {
        const char* frame;  // nullptr: PICTURE
        const char* picture;
        float x, y, scale, turn;
        bool mirrored;
    };
    const Placed placed[] = {{"belt_1.png", nullptr, 120, 220, 1.0f, 8, false},
                             {"belt_3.png", nullptr, 360, 220, 1.0f, -8, true},
                             {"girl_stand.png", nullptr, 240, 100, 1.3f, 0, false},
                             {"catch_4.png", nullptr, 80, 70, 2.7f, 0, true},
                             {"cup_whip.png", nullptr, 400, 70, 0.6f, 0, false},
                             {nullptr, "SplashScreenImage.png", 240, 160, 0.77f, 0, false},
                             {nullptr, "milkcan.png", 430, 280, 1.9f, 15, false}};
    for (const Placed& p : placed) {
        eng::Sprite* s =
            p.frame ? eng::Sprite::createWithFrameName(p.frame) : eng::Sprite::create(p.picture);
        s->setPosition(p.x, p.y);
        s->setScale(p.scale);
        s->setRotation(p.turn);
        s->setFlipX(p.mirrored);
        scene->addChild(s);
        // The shown part is given in fractions of the picture. An area of 1 would mean nothing is
        // cut, and both passes would draw the same quads and prove nothing. A sprite without a
        // frame takes the part from its texture.
        eng::Rect part = s->frame() ? s->frame()->shownPart() : s->texture()->shownPart();
        ASSERT_LT(part.size.width * part.size.height, 1.0f)
            << (p.frame ? p.frame : p.picture) << " has no margins to cut";
    }
    // Hands the quads on whole.
    struct Whole final : eng::Renderer {
        explicit Whole(eng::Renderer& out) : out(out) {}
        void beginFrame(const eng::View& v) override { out.beginFrame(v); }
        void drawQuad(const eng::QuadCommand& q) override {
            eng::QuadCommand whole = q;
            whole.shownPart = {0, 0, 1, 1};
            out.drawQuad(whole);
        }
        void drawText(const eng::TextCommand& t) override { out.drawText(t); }
        void endFrame() override { out.endFrame(); }
        eng::Renderer& out;
    };
    std::vector<Uint8> cut(960 * 640 * 4), whole(cut.size());
    {
        // Lives in a block of its own so that it is gone before SDL_DestroyRenderer takes away the
        // renderer it draws with.
        sdl::SdlRenderer renderer(gl);
        Whole asMade(renderer);
        // Both passes use the same SdlRenderer and the same scene, so the shown part is the one
        // difference between them.
        for (auto [into, through] : {std::pair{&cut, static_cast<eng::Renderer*>(&renderer)},
                                     std::pair{&whole, static_cast<eng::Renderer*>(&asMade)}}) {
            through->beginFrame(*eng::Stage::instance().view());
            scene->visit(*through, eng::Affine{});
            through->endFrame();
            // Read before the next pass begins, since that one draws into the same target. The
            // buffer's rows are packed, 960 * 4 bytes each.
            SDL_RenderReadPixels(gl, nullptr, SDL_PIXELFORMAT_RGBA32, into->data(), 960 * 4);
        }
    }
    int worst = 0;
    long differing = 0;
    for (size_t i = 0; i < cut.size(); ++i) {
        int d = std::abs(int(cut[i]) - int(whole[i]));
        worst = std::max(worst, d);
        // Counts single channel values, not pixels: one pixel can add up to four.
        differing += d != 0;
    }
    EXPECT_LE(worst, 1) << differing << " channel values differ";
    EXPECT_TRUE(std::any_of(cut.begin(), cut.end(), [](Uint8 v) { return v > 200; }))
        << "nothing drawn";
    scene = nullptr;
    eng::Stage::instance().reset();
    // Target, renderer and window go in the reverse of the order they were made, before the
    // subsystem they need shuts down.
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(gl);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
