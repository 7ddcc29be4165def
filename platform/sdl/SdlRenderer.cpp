#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Fonts.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Stage.h"
#include "engine/Texture.h"
#include "engine/View.h"

namespace sdl {
namespace {

// Renderers alive now; a dying texture must be freed from each of them.
std::vector<SdlRenderer*>& liveRenderers() {
    static std::vector<SdlRenderer*> all;
    return all;
}

// The hook walks the list as it stands when a texture dies, so one installation serves renderers
// made later too, and with none alive it does nothing.
void installDestroyHook() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    eng::Texture::setDestroyHook([](unsigned long id) {
        for (SdlRenderer* r : liveRenderers()) r->forgetTexture(id);
    });
}

// In texels: 64 / 8 gives a board of eight cells each way.
constexpr int kCheckerSize = 64;
constexpr int kCheckerCell = 8;
// Texture coordinates of a whole picture, corners from the bottom-left anticlockwise.
constexpr float kWhole[8] = {0, 1, 1, 1, 1, 0, 0, 0};
// pushQuad reads eight coordinates whatever the texture; without one these zeros are never
// sampled.
constexpr float kNoTexture[8] = {};
// SDL's software triangle filler crashes on textured triangles that span
// most of a large surface, so in software quads are cut into pieces at most
// this many pixels across. Affine texture mapping makes the cut invisible.
// Other renderers take every quad whole: each cut fills its shared edges again.
constexpr float kMaxPiecePixels = 256;
// Enough pieces for a quad across the largest frame we open (kMaxFramePixels);
// far larger quads lie mostly off screen and are cut no finer.
constexpr int kMaxPieces = 64;

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* target) : sdl(target) {
    SDL_RendererInfo info;
    cutLargeQuads = SDL_GetRendererInfo(sdl, &info) != 0 ||
                    (info.flags & SDL_RENDERER_SOFTWARE) != 0 ||
                    SDL_strcmp(info.name, "software") == 0;
    // SDL's software filler leaves gaps along some edges of large quads (the window's last
    // column under a wide backdrop, for one), where a quad it covers still shows; there
    // everything is drawn, so pictures made in software stay as they were.
    front = cutLargeQuads ? static_cast<eng::Renderer*>(&painter) : &culling;
    installDestroyHook();
    liveRenderers().push_back(this);
    vertices.reserve(1024);
    indices.reserve(1536);
}

// Must run while the SDL renderer still exists, because SDL_DestroyRenderer frees the textures
// itself and these calls would then touch freed ones. Leaving the list first keeps the destroy
// hook from reaching a dead object.
SdlRenderer::~SdlRenderer() {
    std::erase(liveRenderers(), this);
    // A picture that failed to load is kept as an entry with a null texture.
    for (auto& [id, up] : uploads)
        if (up.texture) SDL_DestroyTexture(up.texture);
    for (TextLineTexture& line : textLines) SDL_DestroyTexture(line.texture);
    if (checker) SDL_DestroyTexture(checker);
}

void SdlRenderer::beginFrame(const eng::View& view) { front->beginFrame(view); }

void SdlRenderer::drawQuad(const eng::QuadCommand& quad) { front->drawQuad(quad); }

void SdlRenderer::drawText(const eng::TextCommand& text) { front->drawText(text); }

void SdlRenderer::endFrame() { front->endFrame(); }

void SdlRenderer::startFrame(const eng::View& view) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(sdl, &outW, &outH);
    // The frame keeps its shape in any output: scaled to fit, centred, the rest black.
    frameBox = Letterbox::fit(view.frameSize(), static_cast<float>(outW), static_cast<float>(outH));
    float k = frameBox.scale;
    eng::Vec2 o = view.designToPixel({0, 0});
    eng::Vec2 ex = view.designToPixel({1, 0}) - o;
    eng::Vec2 ey = view.designToPixel({0, 1}) - o;
    toPixel = {
        ex.x * k, ex.y * k, ey.x * k, ey.y * k, o.x * k + frameBox.left, o.y * k + frameBox.top};
    pixelsPerUnit = view.scaleY() * k;

    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    // The clear waits for the first quad: an opaque colour over the whole output is the clear.
    clearPending = true;
    outputW = static_cast<float>(outW);
    outputH = static_cast<float>(outH);
    // What the scenes draw past the frame (the design area's cut-off overflow) stays in the bars'
    // black.
    SDL_Rect clip{
        static_cast<int>(std::floor(frameBox.left)), static_cast<int>(std::floor(frameBox.top)),
        static_cast<int>(std::ceil(frameBox.width)), static_cast<int>(std::ceil(frameBox.height))};
    SDL_RenderSetClipRect(sdl, &clip);
    vertices.clear();
    indices.clear();
    batchTexture = nullptr;
}

void SdlRenderer::paintQuad(const eng::QuadCommand& whole) {
    // Only the part that shows, but in software: its filler puts a quad's corners on whole
    // pixels and picks one texel a pixel, so a quad that starts a fraction of a pixel
    // elsewhere would sample its picture a texel off throughout.
    eng::QuadCommand shown;
    if (!cutLargeQuads) eng::shownQuad(whole, shown);
    const eng::QuadCommand& quad = cutLargeQuads ? whole : shown;
    if (clearPending && !quad.texture && quad.color.a == 255 && coversOutput(quad.corners)) {
        clear(quad.color);
        return;
    }
    if (!quad.texture) {
        pushQuad(nullptr, toPixel, quad.corners, kNoTexture, quad.color,
                 eng::hidesWhatIsUnder(quad));
        return;
    }
    const Upload& up = upload(*quad.texture);
    // A picture still on its way is left out until it arrives.
    if (!up.texture && quad.texture->late()) return;
    if (!up.texture) {
        pushQuad(checkerTexture(), toPixel, quad.corners, kWhole, {255, 255, 255, quad.color.a});
        return;
    }
    // Corners run bottom-left, bottom-right, top-right, top-left; pixel rows grow downwards.
    float u0 = quad.source.minX() / up.width, u1 = quad.source.maxX() / up.width;
    float vTop = quad.source.minY() / up.height, vBottom = quad.source.maxY() / up.height;
    if (cutLargeQuads) {
        // SDL's software filler drops the whole batch when a piece's texture coordinates
        // reach the texture's right or bottom edge exactly (a backdrop cropped out to the
        // very edge of its picture); half a texel in shows the same pixels.
        u1 = std::min(u1, 1 - 0.5f / static_cast<float>(up.width));
        vBottom = std::min(vBottom, 1 - 0.5f / static_cast<float>(up.height));
    }
    if (quad.flipX) std::swap(u0, u1);
    const float uv[8] = {u0, vBottom, u1, vBottom, u1, vTop, u0, vTop};
    pushQuad(up.texture, toPixel, quad.corners, uv, quad.color, eng::hidesWhatIsUnder(quad));
}

void SdlRenderer::paintText(const eng::TextCommand& text) {
    if (!text.lines || text.fontPath.empty()) return;
    int pixelSize = std::clamp(static_cast<int>(std::lround(text.size * pixelsPerUnit)), 1, 2000);
    float unitsPerPixel = pixelsPerUnit > 0 ? 1.0f / pixelsPerUnit : 1.0f;
    eng::Affine labelToPixel = toPixel * text.world;
    int outlinePx =
        text.outlineWidth > 0
            ? std::clamp(static_cast<int>(std::lround(text.outlineWidth * pixelsPerUnit)), 1, 64)
            : 0;
    for (const eng::TextLine& line : *text.lines) {
        if (line.text.empty()) continue;
        const TextLineTexture* pic =
            lineTexture(text.fontPath, pixelSize, line.text, text.color.r, text.color.g,
                        text.color.b, outlinePx, text.outline);
        if (!pic) continue;
        float left = line.baseline.x - pic->inset * unitsPerPixel;
        float right = left + pic->width * unitsPerPixel;
        float top = line.baseline.y + pic->ascent * unitsPerPixel;
        float bottom = top - pic->height * unitsPerPixel;
        const eng::Vec2 local[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
        pushQuad(pic->texture, labelToPixel, local, kWhole, {255, 255, 255, text.color.a});
    }
}

void SdlRenderer::finishFrame() {
    if (clearPending) clear({0, 0, 0, 255});
    flush();
}

// Called only while a clear is pending, before any quad of the frame is batched, so it wipes
// nothing already drawn.
void SdlRenderer::clear(const eng::Color4& color) {
    // Clearing fills the whole output whatever the clip, the bars too.
    SDL_SetRenderDrawColor(sdl, color.r, color.g, color.b, 255);
    SDL_RenderClear(sdl);
    clearPending = false;
}

bool SdlRenderer::coversOutput(const eng::Vec2 (&corners)[4]) const {
    // Only a quad that is the frame's own rectangle, or more, with no bars beside it.
    if (frameBox.left > 0 || frameBox.top > 0 || frameBox.width < outputW ||
        frameBox.height < outputH)
        return false;
    eng::Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = toPixel.apply(corners[i]);
    // Bottom-left, bottom-right, top-right, top-left: an upright rectangle in pixels.
    bool upright = p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x;
    // Pixels are filled by their centres, so a hundredth of a pixel short still covers.
    constexpr float e = 0.01f;
    // The smaller and larger of each pair are compared, so a mirrored rectangle counts too. With
    // an output 720 high, a lower edge at 719.995 passes and one at 719.9 does not.
    return upright && std::min(p[0].x, p[1].x) <= e && std::max(p[0].x, p[1].x) >= outputW - e &&
           std::min(p[0].y, p[3].y) <= e && std::max(p[0].y, p[3].y) >= outputH - e;
}

void SdlRenderer::drawAdPlaceholders(const std::vector<AdPlaceholder>& ads) {
    if (ads.empty()) return;
    // Ads cover the game's frame, not the bars beside it.
    float outW = frameBox.width, outH = frameBox.height;
    // With no frame begun there may be no letterbox yet; the whole output then serves as the
    // frame, with no bars.
    if (outW <= 0 || outH <= 0) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl, &w, &h);
        frameBox = Letterbox::fit({static_cast<float>(w), static_cast<float>(h)},
                                  static_cast<float>(w), static_cast<float>(h));
        outW = frameBox.width;
        outH = frameBox.height;
    }
    // Looked up once and kept; while no font is found it is asked for again on each call and the
    // boxes go unlabelled.
    if (adFontPath.empty()) adFontPath = eng::checkFonts();
    // A box of output pixels, corners in the order quads use.
    auto corners = [](float x, float y, float w, float h, eng::Vec2(&out)[4]) {
        out[0] = {x, y + h};
        out[1] = {x + w, y + h};
        out[2] = {x + w, y};
        out[3] = {x, y};
    };
    // The boxes are already in output pixels counted from the frame's corner, so they need only be
    // moved past the bars.
    const eng::Affine same = eng::Affine::translate(frameBox.left, frameBox.top);
    eng::Vec2 c[4];
    for (const AdPlaceholder& ad : ads) {
        float h = ad.fullscreen ? outH : outH * StandInAds::kBannerStripHeight;
        float y = outH - h, w = static_cast<float>(outW);
        // The second box is inset by this much, leaving the first as a border: 21.6 pixels on a
        // full screen of 720, but the minimum of 2 on a strip of 50.
        float edge = std::max(2.0f, h * 0.03f);
        corners(0, y, w, h, c);
        pushQuad(nullptr, same, c, kNoTexture, {230, 230, 230, 255});
        corners(edge, y + edge, w - 2 * edge, h - 2 * edge, c);
        pushQuad(nullptr, same, c, kNoTexture,
                 ad.fullscreen ? eng::Color4{40, 40, 90, 255} : eng::Color4{60, 60, 60, 255});
        if (adFontPath.empty()) continue;
        // A strip 60 high takes 24 pixels; a full screen of 720 is held to 8% of the frame, 57
        // pixels, rather than 288.
        int pixelSize = std::max(8, static_cast<int>(std::min(h * 0.4f, outH * 0.08f)));
        const TextLineTexture* pic = lineTexture(adFontPath, pixelSize, ad.label, 255, 255, 255);
        if (!pic) continue;
        corners((w - pic->width) / 2, y + (h - pic->height) / 2, static_cast<float>(pic->width),
                static_cast<float>(pic->height), c);
        pushQuad(pic->texture, same, c, kWhole, {255, 255, 255, 255});
    }
    // endFrame has already run, and the next beginFrame would throw these quads away undrawn.
    flush();
}

void SdlRenderer::forgetTexture(unsigned long id) {
    auto it = uploads.find(id);
    if (it == uploads.end()) return;
    if (it->second.texture) {
        // Triangles waiting in the batch still point at this texture, so they are drawn before it
        // goes.
        if (batchTexture == it->second.texture) flush();
        SDL_DestroyTexture(it->second.texture);
    }
    uploads.erase(it);
}

const SdlRenderer::Upload& SdlRenderer::upload(const eng::Texture& texture) {
    auto it = uploads.find(texture.id());
    if (it != uploads.end()) return it->second;
    Upload up;
    // A picture on its way is looked for again at each draw until its file is there.
    static const Upload notYet;
    std::error_code missing;
    if (texture.late() && !std::filesystem::exists(texture.path(), missing)) return notYet;
    if (texture.valid()) {
        if (SDL_Surface* surface = IMG_Load(texture.path().c_str())) {
            up.texture = SDL_CreateTextureFromSurface(sdl, surface);
            up.width = surface->w;
            up.height = surface->h;
            SDL_FreeSurface(surface);
        }
        if (up.texture) {
            SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(up.texture, SDL_ScaleModeLinear);
        } else {
            eng::log("render: cannot load %s (%s)", texture.path().c_str(), SDL_GetError());
        }
    }
    return uploads.emplace(texture.id(), up).first->second;
}

SDL_Texture* SdlRenderer::checkerTexture() {
    if (checker) return checker;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kCheckerSize, kCheckerSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < kCheckerSize; ++y) {
        // The pitch is in bytes and may include padding, so the row is found in bytes before it is
        // read as pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kCheckerSize; ++x) {
            // Neighbouring cells differ in parity: pixel (0,0) is in cell 0 + 0, magenta, and
            // (8,0) in cell 1 + 0, black.
            bool magenta = ((x / kCheckerCell) + (y / kCheckerCell)) % 2 == 0;
            row[x] = magenta ? SDL_MapRGBA(s->format, 255, 0, 255, 255)
                             : SDL_MapRGBA(s->format, 0, 0, 0, 255);
        }
    }
    checker = SDL_CreateTextureFromSurface(sdl, s);
    SDL_FreeSurface(s);
    if (checker) {
        SDL_SetTextureBlendMode(checker, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(checker, SDL_ScaleModeNearest);
    }
    return checker;
}

// Null when the line cannot be drawn; both callers then skip it.
const SdlRenderer::TextLineTexture* SdlRenderer::lineTexture(const std::string& fontPath,
                                                             int pixelSize, const std::string& text,
                                                             uint8_t r, uint8_t g, uint8_t b,
                                                             int outlinePx, eng::Color4 outline) {
    // The key holds all that changes the pixels. Alpha is left out because it is applied when
    // drawing, and an outline's colour counts only when there is an outline. The scratch string
    // keeps its capacity between lookups.
    keyScratch.assign(fontPath);
    keyScratch += '\n';
    keyScratch += std::to_string(pixelSize);
    keyScratch += '\n';
    keyScratch += static_cast<char>(r);
    keyScratch += static_cast<char>(g);
    keyScratch += static_cast<char>(b);
    if (outlinePx > 0) {
        keyScratch += std::to_string(outlinePx);
        keyScratch += static_cast<char>(outline.r);
        keyScratch += static_cast<char>(outline.g);
        keyScratch += static_cast<char>(outline.b);
    }
    keyScratch += '\n';
    keyScratch += text;
    if (auto it = textIndex.find(keyScratch); it != textIndex.end()) {
        // Moves the line to the front, the end evicted last. Splicing keeps list iterators valid,
        // so the index needs no update.
        textLines.splice(textLines.begin(), textLines, it->second);
        return &*it->second;
    }
    std::string key = keyScratch;
    // The engine draws the glyphs where its layout measured them, ring and all.
    eng::TextRaster raster;
    if (!eng::rasterizeLine(fontPath, pixelSize, text, raster, outlinePx)) return nullptr;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, raster.width, raster.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    for (int y = 0; y < raster.height; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < raster.width; ++x) {
            size_t i = static_cast<size_t>(y) * raster.width + x;
            // The glyph over its ring, both straight (not premultiplied) colours.
            int fill = raster.coverage[i], ring = raster.ring.empty() ? 0 : raster.ring[i];
            // The ring shows only where the glyph leaves room, so alpha cannot pass 255. Fill 100
            // over ring 255 gives under 155 and alpha 255; a white glyph on a black ring then
            // mixes to 100. With no ring the glyph's colour comes through unchanged, and zero
            // alpha must skip the division.
            int under = ring * (255 - fill) / 255, alpha = fill + under;
            auto mix = [&](int glyph, int edge) {
                return static_cast<Uint8>(alpha ? (glyph * fill + edge * under) / alpha : 0);
            };
            row[x] = SDL_MapRGBA(surface->format, mix(r, outline.r), mix(g, outline.g),
                                 mix(b, outline.b), static_cast<Uint8>(alpha));
        }
    }
    TextLineTexture line{key,           SDL_CreateTextureFromSurface(sdl, surface),
                         raster.width,  raster.height,
                         raster.ascent, raster.penX};
    SDL_FreeSurface(surface);
    if (!line.texture) return nullptr;
    SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeLinear);
    if (textLines.size() >= kTextCacheSize) {
        // The oldest line may still sit in the batch.
        if (batchTexture == textLines.back().texture) flush();
        SDL_DestroyTexture(textLines.back().texture);
        // The key lives in the list node, so the index entry goes before the node does.
        textIndex.erase(textLines.back().key);
        textLines.pop_back();
    }
    textLines.push_front(std::move(line));
    textIndex.emplace(key, textLines.begin());
    return &textLines.front();
}

void SdlRenderer::pushQuad(SDL_Texture* texture, const eng::Affine& t,
                           const eng::Vec2 (&corners)[4], const float (&uv)[8],
                           const eng::Color4& color, bool solid) {
    if (clearPending) clear({0, 0, 0, 255});
    if (texture != batchTexture || solid != batchSolid) {
        flush();
        batchTexture = texture;
        batchSolid = solid;
    }
    eng::Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = t.apply(corners[i]);
    auto length = [](eng::Vec2 a, eng::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); };
    auto pieces = [](float pixels) {
        return std::clamp(static_cast<int>(std::ceil(pixels / kMaxPiecePixels)), 1, kMaxPieces);
    };
    int nx = cutLargeQuads ? pieces(std::max(length(p[0], p[1]), length(p[3], p[2]))) : 1;
    int ny = cutLargeQuads ? pieces(std::max(length(p[0], p[3]), length(p[1], p[2]))) : 1;
    SDL_Color c{color.r, color.g, color.b, color.a};
    // Bilinear in the corners (bottom-left, bottom-right, top-right, top-left).
    auto at = [&](float s, float r) {
        float w[4] = {(1 - s) * (1 - r), s * (1 - r), s * r, (1 - s) * r};
        SDL_Vertex v{{0, 0}, c, {0, 0}};
        for (int i = 0; i < 4; ++i) {
            v.position.x += w[i] * p[i].x;
            v.position.y += w[i] * p[i].y;
            v.tex_coord.x += w[i] * uv[2 * i];
            v.tex_coord.y += w[i] * uv[2 * i + 1];
        }
        // The software filler cuts a corner down to the whole pixel before it (so a
        // backdrop ending a hair short of the frame's last row or column leaves it bare):
        // it gets the nearest whole pixel, the one whose centres it covers up to.
        if (cutLargeQuads) {
            v.position.x = std::round(v.position.x);
            v.position.y = std::round(v.position.y);
        }
        return v;
    };
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            float s0 = float(i) / nx, s1 = float(i + 1) / nx;
            float r0 = float(j) / ny, r1 = float(j + 1) / ny;
            int base = static_cast<int>(vertices.size());
            vertices.push_back(at(s0, r0));
            vertices.push_back(at(s1, r0));
            vertices.push_back(at(s1, r1));
            vertices.push_back(at(s0, r1));
            for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
        }
    }
}

void SdlRenderer::flush() {
    if (indices.empty()) return;
    // Opaque quads replace what is under them: the same pixels as blending them at full
    // alpha, without reading the frame back for each.
    SDL_BlendMode mode = batchSolid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (batchTexture)
        SDL_SetTextureBlendMode(batchTexture, mode);
    else
        SDL_SetRenderDrawBlendMode(sdl, mode);
    SDL_RenderGeometry(sdl, batchTexture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
    vertices.clear();
    indices.clear();
}

// Uses the stage's current view and running scene. With no scene the picture is black with any
// placeholders on top.
bool renderSceneToPng(const std::string& file, int width, int height,
                      const std::vector<AdPlaceholder>& ads) {
    eng::View* view = eng::Stage::instance().view();
    if (!view || width <= 0 || height <= 0) {
        eng::log("screenshot: nothing to draw into %s (no view or empty size)", file.c_str());
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* soft = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    bool ok = false;
    if (soft) {
        {
            // The inner block destroys this renderer, and with it the textures it made, before the
            // SDL renderer they belong to.
            SdlRenderer renderer(soft);
            renderer.beginFrame(*view);
            if (eng::Scene* scene = eng::Stage::instance().runningScene())
                scene->visit(renderer, eng::Affine{});
            renderer.endFrame();
            renderer.drawAdPlaceholders(ads);
            // SDL may queue drawing commands; they must reach the surface before its pixels are
            // saved.
            SDL_RenderFlush(soft);
        }
        ok = IMG_SavePNG(surface, file.c_str()) == 0;
        SDL_DestroyRenderer(soft);
    }
    if (!ok) eng::log("screenshot: cannot write %s (%s)", file.c_str(), SDL_GetError());
    // Freed last, because the software renderer draws into this surface.
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

}  // namespace sdl
