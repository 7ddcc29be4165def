#pragma once
// What a backend must draw. The scene graph hands over textured quads and
// text lines already placed in design space; the backend maps design space
// to its pixels with the view.
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng {

class Texture;
class View;
struct TextLine;

// A quad with its corners in world design coordinates: bottom-left,
// bottom-right, top-right, top-left of the source rectangle.
struct QuadCommand {
    const Texture* texture = nullptr;  // nullptr: a solid colour
    Rect source;                       // texture pixels, origin top-left
    // The part of SOURCE that holds all that shows, as fractions of it from its top-left
    // (Texture::shownPart); the rest is fully transparent, and may be left undrawn.
    Rect shownPart{0, 0, 1, 1};
    Vec2 corners[4];
    Color4 color;
    bool flipX = false;
};

// QUAD cut down to its shown part (mirrored with it), written to OUT: the same quad when
// all of it shows.
void shownQuad(const QuadCommand& quad, QuadCommand& out);

// Lines of text; each line's baseline start is in label space, WORLD maps it out.
struct TextCommand {
    std::string fontPath;
    float size = 12;  // design units
    // Unchanged until the frame ends: a renderer may hold the command that long.
    const std::vector<TextLine>* lines = nullptr;
    Affine world;
    Color4 color;
    Color4 outline;          // colour of the ring round each glyph
    float outlineWidth = 0;  // design units; 0 draws no ring
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(const View& view) = 0;
    virtual void drawQuad(const QuadCommand& quad) = 0;
    virtual void drawText(const TextCommand& text) = 0;
    virtual void endFrame() = 0;
};

// Counts what a frame would draw; the headless runner uses it so the
// drawing path runs even without pixels.
class CountingRenderer final : public Renderer {
public:
    void beginFrame(const View&) override { quads = texts = 0; }
    void drawQuad(const QuadCommand&) override { ++quads; }
    void drawText(const TextCommand&) override { ++texts; }
    void endFrame() override {}
    int quads = 0, texts = 0;
};

}  // namespace eng
