#pragma once
// Font faces and what text needs of them, cached per face, size and glyph:
// measuring a label whose text changed costs one lookup per character, and
// drawing a line reuses the glyph pictures made for earlier lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct FontMetrics {
    float ascent = 0, descent = 0, lineHeight = 0;
};

// Whether FONT_PATH (a file, or kBuiltinFont) opens as a font; the answer is kept.
bool fontOpens(const std::string& fontPath);
// Advance width of TEXT in FONT_PATH at SIZE design units; falls back to an
// estimate (0.55 x size a character) when the font cannot be read.
float measureText(const std::string& fontPath, float size, const std::string& text);
// Ascent, descent and line height at SIZE design units; estimated from the
// size when the font cannot be read.
FontMetrics fontMetrics(const std::string& fontPath, float size);

// One line of text as 8-bit coverage, WIDTH x HEIGHT pixels with row 0 at the
// top. The baseline runs ASCENT rows down from the top and the pen starts at
// column PEN_X (glyphs may reach left of the pen, their rings further).
struct TextRaster {
    int width = 0, height = 0, ascent = 0, penX = 0;
    std::vector<uint8_t> coverage;
    // With an outline, the coverage of the ring round the glyphs, drawn under
    // them (same box); empty without one.
    std::vector<uint8_t> ring;
};
// Draws TEXT in FONT_PATH at PIXEL_SIZE pixels into OUT, each glyph where
// measuring at that size puts it, with a ring OUTLINE_PX pixels wide when it is
// above 0. False, with OUT empty, when the font cannot be read or the line
// leaves no ink.
bool rasterizeLine(const std::string& fontPath, int pixelSize, const std::string& text,
                   TextRaster& out, int outlinePx = 0);

// Sizes a face keeps cached before it drops them all and starts over (each
// window size brings new pixel sizes).
constexpr size_t kMaxCachedFontSizes = 48;
// Sizes cached across all faces now, measuring and drawing together.
size_t cachedFontSizes();

}  // namespace eng
