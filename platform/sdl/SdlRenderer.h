#pragma once
// Draws the scene graph's quads and text lines with an SDL renderer, on screen
// or into an offscreen picture. Everything goes through textured triangles so
// rotation, mirroring and uneven scale compose exactly as the nodes say.
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/CoverCulling.h"
#include "engine/Renderer.h"
#include "platform/sdl/StandInAds.h"
#include "platform/sdl/WindowFrame.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace sdl {

class SdlRenderer final : public eng::Renderer {
public:
    // Draws into TARGET (borrowed; it must outlive this renderer). Pictures are
    // uploaded to it on first use and freed when their texture dies.
    explicit SdlRenderer(SDL_Renderer* target);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Maps VIEW's frame onto the target's whole output and clears it to black, or to the
    // colour of a first quad that covers it all (one fill, not two).
    void beginFrame(const eng::View& view) override;
    // A missing or unreadable picture draws a magenta and black checker instead. Quads
    // are drawn when the frame ends, less those a later opaque quad hides (eng::CoverCulling;
    // not in software).
    void drawQuad(const eng::QuadCommand& quad) override;
    // Lines are drawn from the engine's glyph cache, where its layout put the
    // glyphs; a font that cannot be read draws nothing.
    void drawText(const eng::TextCommand& text) override;
    // Draws the frame's commands and sends what is still batched; the caller presents.
    void endFrame() override;
    // Quads the last frame left out because a later opaque quad hid them.
    int hiddenQuads() const { return culling.hiddenQuads(); }

    // Draws ADS (back to front) over the frame in output pixels: banners in the
    // bottom strip, full-screen ads over everything, each a box with its name.
    void drawAdPlaceholders(const std::vector<AdPlaceholder>& ads);

    // Pictures currently uploaded (placeholders for failed loads included).
    size_t uploadedTextures() const { return uploads.size(); }
    // Text lines held in the cache (at most kTextCacheSize).
    size_t cachedTextLines() const { return textLines.size(); }
    static constexpr size_t kTextCacheSize = 256;

    // Frees the upload of texture ID (the texture destroy hook calls this).
    void forgetTexture(unsigned long id);

private:
    // What the culling hands on is drawn at once.
    class Painter final : public eng::Renderer {
    public:
        explicit Painter(SdlRenderer& out) : out(out) {}
        void beginFrame(const eng::View& view) override { out.startFrame(view); }
        void drawQuad(const eng::QuadCommand& quad) override { out.paintQuad(quad); }
        void drawText(const eng::TextCommand& text) override { out.paintText(text); }
        void endFrame() override { out.finishFrame(); }

    private:
        SdlRenderer& out;
    };
    struct Upload {
        SDL_Texture* texture = nullptr;  // nullptr: the load failed, draw the checker
        int width = 0, height = 0;
    };
    struct TextLineTexture {
        std::string key;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int ascent = 0;  // pixels from the picture's top to the baseline
        int inset = 0;   // pixels of the picture left of the pen (ring, overhang)
    };
    SDL_Renderer* sdl;
    Painter painter{*this};
    eng::CoverCulling culling{painter};
    eng::Renderer* front = &culling;  // where the frame's commands go first
    bool cutLargeQuads = true;        // SDL's software filler needs big quads in pieces
    bool clearPending = false;        // the frame begun, nothing drawn into it yet
    float outputW = 0, outputH = 0;
    eng::Affine toPixel;      // design space to output pixels (y down)
    float pixelsPerUnit = 1;  // vertical output pixels per design unit
    Letterbox frameBox;       // where the view's frame shows in the output
    std::unordered_map<unsigned long, Upload> uploads;
    SDL_Texture* checker = nullptr;

    // Consecutive triangles of one texture, sent in one call.
    SDL_Texture* batchTexture = nullptr;
    bool batchSolid = false;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    std::list<TextLineTexture> textLines;  // most recently drawn first
    std::unordered_map<std::string, std::list<TextLineTexture>::iterator> textIndex;
    std::string keyScratch;
    std::string adFontPath;

    void startFrame(const eng::View& view);
    void paintQuad(const eng::QuadCommand& quad);
    void paintText(const eng::TextCommand& text);
    void finishFrame();
    const Upload& upload(const eng::Texture& texture);
    SDL_Texture* checkerTexture();
    // The cached picture of one line, rendering it on a miss; nullptr when it cannot be made.
    // With OUTLINE_PX > 0 the glyphs carry a ring of OUTLINE that many pixels wide.
    const TextLineTexture* lineTexture(const std::string& fontPath, int pixelSize,
                                       const std::string& text, uint8_t r, uint8_t g, uint8_t b,
                                       int outlinePx = 0, eng::Color4 outline = {});
    // Queues the quad CORNERS (mapped to pixels by T) with texture coordinates UV in the same
    // order; a SOLID one (opaque, eng::hidesWhatIsUnder) replaces the pixels under it.
    void pushQuad(SDL_Texture* texture, const eng::Affine& t, const eng::Vec2 (&corners)[4],
                  const float (&uv)[8], const eng::Color4& color, bool solid = false);
    void flush();
    // Fills the whole output with COLOR (opaque), bars and all.
    void clear(const eng::Color4& color);
    // CORNERS (design space) cover the whole output, which shows the frame with no bars.
    bool coversOutput(const eng::Vec2 (&corners)[4]) const;
};

// Draws the running scene with the current view, plus ADS, into a WIDTH x HEIGHT
// picture and writes it to FILE as PNG. Needs no display. False (one log line)
// when there is no view, the size is not positive or the file cannot be written.
bool renderSceneToPng(const std::string& file, int width, int height,
                      const std::vector<AdPlaceholder>& ads = {});

}  // namespace sdl
