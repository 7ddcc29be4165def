// One frame of a busy screen drawn in software at 960 x 640: through the scene
// graph and SdlRenderer, against the same triangles handed straight to SDL.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Fonts.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/Texture.h"
#include "engine/View.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/QuadRuns.h"

namespace {

namespace fs = std::filesystem;

// Size in pixels of both the view and the software surface, so the two paths fill the same number
// of pixels.
constexpr int kWidth = 960, kHeight = 640;

// Writes an opaque w x h picture whose middle holds the inverse colour at alpha 200. SDL_FillRect
// stores pixels without blending, so that alpha reaches the file and the sprites have a
// translucent part to blend. For the 32 x 40 cup the inner box is 16 x 20 at (8, 10).
void savePicture(const fs::path& file, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    SDL_Rect inner{w / 4, h / 4, w / 2, h / 2};
    SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, 255 - r, 255 - g, 255 - b, 200));
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

// The first path that exists wins, so the font among the assets is preferred to the system one.
std::string benchFont() {
    for (const std::string& f : {std::string(BREWHAVEN_ASSET_DIR) + "/DefaultMenuFont.ttf",
                                 std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")})
        if (fs::exists(f)) return f;
    return "";
}

// Remembers what the scene graph asks for, so the raw loop can draw the very same thing.
class Recorder final : public eng::Renderer {
public:
    // Keeps only the address, so the view must still be alive when RawFrame reads it.
    void beginFrame(const eng::View& v) override { view = &v; }
    void drawQuad(const eng::QuadCommand& q) override { quads.push_back(q); }
    void drawText(const eng::TextCommand& t) override {
        // One entry a line, with its own copy of the line, because the command merely points at
        // its lines. The quad count places the line in the drawing order: a line with 3 quads
        // before it belongs under quad 3.
        for (const eng::TextLine& line : *t.lines) texts.push_back({t, line, quads.size()});
    }
    void endFrame() override {}

    struct Text {
        eng::TextCommand command;
        eng::TextLine line;
        size_t before;  // quads drawn before this line
    };
    const eng::View* view = nullptr;
    std::vector<eng::QuadCommand> quads;
    std::vector<Text> texts;
};

// The busy screen: a full-screen backdrop, 60 sprites of one picture (some
// turned, mirrored or faded) and 10 labels.
struct BusyScene {
    fs::path dir;
    std::string font;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* soft = nullptr;

    // The order matters: the pictures and font are on disk before the asset root names their
    // folder, and the root is set before sprites look them up by bare name. The process id in the
    // folder's name keeps two runs apart.
    BusyScene() {
        dir = fs::temp_directory_path() / ("bh_render_bench_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        savePicture(dir / "backdrop.png", 480, 320, 90, 60, 30);
        savePicture(dir / "cup.png", 32, 40, 200, 180, 160);
        font = benchFont();
        if (!font.empty())
            fs::copy_file(font, dir / "bench.ttf", fs::copy_options::overwrite_existing);
        eng::setAssetRoot(dir.string());

        eng::Stage& stage = eng::Stage::instance();
        stage.reset();
        stage.setView(std::make_unique<eng::View>("bench", kWidth, kHeight));
        eng::Scene* scene = eng::Scene::create();
        eng::Sprite* backdrop = eng::Sprite::create("backdrop.png");
        backdrop->setPosition(240, 160);
        scene->addChild(backdrop);
        // Lays out 12 columns by 5 rows, with turn, mirroring and fading on cycles of different
        // length so they mix. Cup 13 stands in column 1, row 1, at (58, 85), turned 45 degrees,
        // not mirrored, at opacity 215.
        for (int i = 0; i < 60; ++i) {
            eng::Sprite* cup = eng::Sprite::create("cup.png");
            cup->setPosition(20 + (i % 12) * 38.0f, 30 + (i / 12) * 55.0f);
            cup->setRotation((i % 5) * 15.0f);
            cup->setFlipX(i % 3 == 0);
            cup->setOpacity(static_cast<uint8_t>(255 - (i % 4) * 40));
            scene->addChild(cup);
        }
        // Without a font the scene has no labels and the figures cover sprites alone; the
        // text_lines counter then tells the two cases apart.
        if (!font.empty())
            for (int i = 0; i < 10; ++i) {
                eng::Label* label =
                    eng::Label::create("Order " + std::to_string(i + 1), "bench.ttf", 14);
                // Two rows of five: label 7 reads "Order 8" and stands at (240, 270).
                label->setPosition(60 + (i % 5) * 90.0f, 290 - (i / 5) * 20.0f);
                scene->addChild(label);
            }
        stage.runWithScene(scene);
        stage.frame(0, nullptr);

        // The software renderer draws straight into this surface's memory, so the surface has to
        // outlive it.
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        soft = SDL_CreateSoftwareRenderer(surface);
    }
    // Takes the scene down first, then the renderer before the surface it draws into, and removes
    // the folder last.
    ~BusyScene() {
        eng::Stage::instance().reset();
        SDL_DestroyRenderer(soft);
        SDL_FreeSurface(surface);
        fs::remove_all(dir);
    }
};

// The frame as precomputed geometry: runs of one texture, each one SDL call.
struct RawFrame {
    bench::QuadRuns runs;
    // Textures made by the constructor, both pictures and text lines, which the destructor has to
    // release.
    std::vector<SDL_Texture*> owned;

    // Turns one recorded frame into vertices, loading pictures and rasterizing text here so that
    // draw() has only SDL calls left. The recorder must have seen a frame already, since its view
    // is read at once.
    RawFrame(SDL_Renderer* sdl, const Recorder& rec) {
        const eng::View& view = *rec.view;
        // SDL texture and pixel size for each engine texture, so a picture shared by many sprites
        // is loaded once and neighbouring sprites can share a run.
        std::map<const eng::Texture*, std::pair<SDL_Texture*, SDL_Point>> pictures;
        // Converts corners from design units to window pixels and splits the interleaved u, v
        // pairs. Corners and pairs must follow the same order, starting at the bottom left and
        // going round by the bottom right.
        auto add = [&](SDL_Texture* tex, const eng::Vec2(&corners)[4], const float(&uv)[8],
                       SDL_Color c) {
            SDL_FPoint pixels[4];
            float u[4], v[4];
            for (int i = 0; i < 4; ++i) {
                eng::Vec2 p = view.designToPixel(corners[i]);
                pixels[i] = {p.x, p.y};
                u[i] = uv[2 * i];
                v[i] = uv[2 * i + 1];
            }
            runs.add(tex, pixels, u, v, c);
        };
        // Lives outside the lambda so that each call carries on where the last stopped and no line
        // is added twice.
        size_t nextText = 0;
        auto textsUpTo = [&](size_t quadIndex) {
            for (; nextText < rec.texts.size() && rec.texts[nextText].before <= quadIndex;
                 ++nextText) {
                const Recorder::Text& t = rec.texts[nextText];
                float scale = view.scaleY();
                const eng::Color4& col = t.command.color;
                // The same glyph pictures the renderer draws, made once here.
                eng::TextRaster raster;
                // Rasterizes at the size in pixels, not design units: size 14 at a scale of 2 asks
                // for 28. A line that yields no raster is passed over, and the loop still moves on
                // to the next.
                if (!eng::rasterizeLine(t.command.fontPath,
                                        static_cast<int>(std::lround(t.command.size * scale)),
                                        t.line.text, raster))
                    continue;
                SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, raster.width, raster.height, 32,
                                                                SDL_PIXELFORMAT_RGBA32);
                // The pitch counts bytes and may include padding, so it is divided by the 4 bytes
                // of a pixel to step rows; the coverage rows are packed at exactly raster.width.
                // Coverage becomes the alpha of the text's colour.
                for (int y = 0; y < raster.height; ++y)
                    for (int x = 0; x < raster.width; ++x)
                        static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(
                            s->format, col.r, col.g, col.b, raster.coverage[y * raster.width + x]);
                SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl, s);
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                owned.push_back(tex);
                // Brings raster pixels back to design units, where y grows upwards: at a scale of
                // 2, a raster 56 pixels wide spans 28 units.
                float left = t.line.baseline.x - raster.penX / scale, right = left + s->w / scale;
                float top = t.line.baseline.y + raster.ascent / scale, bottom = top - s->h / scale;
                const eng::Vec2 local[4] = {
                    {left, bottom}, {right, bottom}, {right, top}, {left, top}};
                eng::Vec2 world[4];
                for (int i = 0; i < 4; ++i) world[i] = t.command.world.apply(local[i]);
                // Picture rows run downwards, so the two bottom corners take v = 1.
                static constexpr float whole[8] = {0, 1, 1, 1, 1, 0, 0, 0};
                // The texels already hold the text's red, green and blue, so the vertex colour is
                // white and adds only the alpha; passing the colour again would multiply it in
                // twice.
                add(tex, world, whole, {255, 255, 255, col.a});
                SDL_FreeSurface(s);
            }
        };
        for (size_t i = 0; i < rec.quads.size(); ++i) {
            // Lines recorded before this quad go in first, so overlaps come out as in the scene
            // graph. Each line has its own texture and therefore ends the current run.
            textsUpTo(i);
            const eng::QuadCommand& q = rec.quads[i];
            auto& pic = pictures[q.texture];
            // The map's operator[] creates a missing entry with a null texture, which marks a
            // picture not loaded yet.
            if (!pic.first) {
                SDL_Surface* s = IMG_Load(q.texture->path().c_str());
                pic = {SDL_CreateTextureFromSurface(sdl, s), {s->w, s->h}};
                SDL_SetTextureBlendMode(pic.first, SDL_BLENDMODE_BLEND);
                owned.push_back(pic.first);
                SDL_FreeSurface(s);
            }
            // Texture coordinates are fractions of the picture: a source from x = 8 to 24 in a
            // picture 32 wide gives 0.25 and 0.75. Mirroring swaps only the u values and leaves
            // the corners alone.
            float u0 = q.source.minX() / pic.second.x, u1 = q.source.maxX() / pic.second.x;
            float v0 = q.source.minY() / pic.second.y, v1 = q.source.maxY() / pic.second.y;
            if (q.flipX) std::swap(u0, u1);
            const float uv[8] = {u0, v1, u1, v1, u1, v0, u0, v0};
            add(pic.first, q.corners, uv, {q.color.r, q.color.g, q.color.b, q.color.a});
        }
        // Lines drawn after the last quad have a count equal to quads.size(), an index the loop
        // above never reaches.
        textsUpTo(rec.quads.size());
    }
    // SDL_DestroyRenderer frees its renderer's textures too, so a RawFrame must go before the
    // BusyScene. The benchmarks get this by declaring the scene first.
    ~RawFrame() {
        for (SDL_Texture* t : owned) SDL_DestroyTexture(t);
    }
    void draw(SDL_Renderer* sdl) const {
        runs.draw(sdl);
        // SDL may queue draw calls; flushing makes the pixels get drawn inside the measured time.
        SDL_RenderFlush(sdl);
    }
};

// Advances the game by 1/60 s and draws it, then flushes as RawFrame::draw does, so both sides are
// timed to the same point.
void oursFrame(BusyScene& busy, sdl::SdlRenderer& renderer) {
    eng::Stage::instance().frame(1.0 / 60.0, &renderer);
    SDL_RenderFlush(busy.soft);
}

void BM_SceneGraphFrame(benchmark::State& state) {
    BusyScene busy;
    sdl::SdlRenderer renderer(busy.soft);
    oursFrame(busy, renderer);  // uploads and text lines are made once, as in play
    for (auto _ : state) oursFrame(busy, renderer);
}
BENCHMARK(BM_SceneGraphFrame)->Unit(benchmark::kMicrosecond);

void BM_RawGeometryFrame(benchmark::State& state) {
    BusyScene busy;
    Recorder rec;
    // A step of zero seconds records the scene without moving it on. Recording and building the
    // geometry both stay outside the timed loop.
    eng::Stage::instance().frame(0, &rec);
    RawFrame raw(busy.soft, rec);
    for (auto _ : state) raw.draw(busy.soft);
}
BENCHMARK(BM_RawGeometryFrame)->Unit(benchmark::kMicrosecond);

// Both paths alternately in one loop, so drift hits both alike; reports ours/raw.
void BM_OursOverRaw(benchmark::State& state) {
    BusyScene busy;
    sdl::SdlRenderer renderer(busy.soft);
    Recorder rec;
    eng::Stage::instance().frame(0, &rec);
    RawFrame raw(busy.soft, rec);
    // Keeps the first frame's one-time work out of the sums below.
    oursFrame(busy, renderer);
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, direct{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        oursFrame(busy, renderer);
        // One reading ends our frame and starts the raw one, so no time falls between the two
        // sums.
        auto t1 = Clock::now();
        raw.draw(busy.soft);
        auto t2 = Clock::now();
        ours += t1 - t0;
        direct += t2 - t1;
    }
    // Mean microseconds an iteration. With 1200 for ours and 1000 for the raw frame, the ratio is
    // 1.2.
    auto us = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / state.iterations();
    };
    state.counters["ours_us"] = us(ours);
    state.counters["raw_us"] = us(direct);
    state.counters["ratio"] = us(ours) / us(direct);
    state.counters["quads"] = static_cast<double>(rec.quads.size());
    state.counters["text_lines"] = static_cast<double>(rec.texts.size());
}
// The time the library prints for this one covers both frames together; the counters hold the
// separate figures.
BENCHMARK(BM_OursOverRaw)->Unit(benchmark::kMicrosecond);

}  // namespace
