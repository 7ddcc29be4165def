#include "engine/Fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_SIZES_H
#include FT_STROKER_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/BuiltinFont.h"
#include "engine/Utf8.h"

namespace eng {
namespace {

// Distinct characters one size keeps before it starts over; game texts use a
// few dozen, so only hostile strings ever reach it.
constexpr size_t kMaxCachedGlyphs = 4096;

// A glyph's picture: its bearing from the pen (left, top) and the box of its
// coverage rows.
struct GlyphImage {
    int left = 0, top = 0, width = 0, rows = 0;
    std::vector<uint8_t> coverage;
};

// What measuring and drawing need of one glyph at one size.
struct Glyph {
    FT_UInt index = 0;
    // The outline loaded; a glyph that failed to load adds no advance.
    bool loaded = false;
    long advance = 0;  // 26.6 pixels, unhinted, as layout sums it
    // Pictures, made the first time the glyph is drawn: the glyph itself, and
    // the ring of each outline width asked for (one, as a rule).
    bool drawn = false;
    GlyphImage fill;
    std::vector<std::pair<int, GlyphImage>> rings;
};

// Copies a rendered 8-bit bitmap into IMAGE; anything else (colour or
// one-bit bitmaps) leaves it empty.
void keep(const FT_Bitmap& bm, int left, int top, GlyphImage& image) {
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return;
    image.left = left;
    image.top = top;
    image.width = static_cast<int>(bm.width);
    image.rows = static_cast<int>(bm.rows);
    image.coverage.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.rows));
    for (int r = 0; r < image.rows; ++r) {
        const unsigned char* src = bm.buffer + static_cast<long>(r) * bm.pitch;
        std::copy(src, src + image.width,
                  image.coverage.begin() + static_cast<long>(r) * image.width);
    }
}

// One face at one size, with its own FreeType size object so that switching
// sizes costs nothing.
class SizedFace {
public:
    SizedFace(FT_Face face, long charSize) : face(face) {
        if (FT_New_Size(face, &size) != 0) {
            size = nullptr;
            return;
        }
        FT_Activate_Size(size);
        ok = FT_Set_Char_Size(face, 0, charSize, 72, 72) == 0;
        if (!ok) return;
        const FT_Size_Metrics& m = face->size->metrics;
        metrics = {m.ascender / 64.0f, -m.descender / 64.0f, m.height / 64.0f};
        kerns = FT_HAS_KERNING(face);
    }
    ~SizedFace() {
        if (size) FT_Done_Size(size);
    }
    SizedFace(const SizedFace&) = delete;
    SizedFace& operator=(const SizedFace&) = delete;

    bool usable() const { return ok; }
    const FontMetrics& fontMetrics() const { return metrics; }
    bool hasKerning() const { return kerns; }

    // Starts the caches over once hostile text has filled them; called between
    // operations only, since glyphs handed out stay in use for one line.
    void trim() {
        if (glyphs.size() >= kMaxCachedGlyphs) glyphs.clear();
        if (kerning.size() >= kMaxCachedGlyphs) kerning.clear();
    }

    // The glyph of CP with its advance (loaded on the first ask).
    const Glyph& glyph(uint32_t cp) {
        auto it = glyphs.find(cp);
        if (it != glyphs.end()) return it->second;
        Glyph g;
        FT_Activate_Size(size);
        g.index = FT_Get_Char_Index(face, cp);
        if (FT_Load_Glyph(face, g.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
            g.loaded = true;
            g.advance = face->glyph->advance.x;
        }
        return glyphs.emplace(cp, std::move(g)).first->second;
    }

    // As glyph(), with its picture made too.
    const Glyph& drawnGlyph(uint32_t cp) {
        Glyph& g = const_cast<Glyph&>(glyph(cp));
        if (g.drawn) return g;
        g.drawn = true;
        FT_Activate_Size(size);
        if (FT_Load_Glyph(face, g.index, FT_LOAD_RENDER) == 0)
            keep(face->glyph->bitmap, face->glyph->bitmap_left, face->glyph->bitmap_top, g.fill);
        return g;
    }

    // The ring OUTLINE_PX pixels wide round the glyph GLYPH (drawn), made on the first ask.
    const GlyphImage& ring(const Glyph& glyph, int outlinePx) {
        Glyph& g = const_cast<Glyph&>(glyph);
        for (const auto& [width, image] : g.rings)
            if (width == outlinePx) return image;
        g.rings.emplace_back(outlinePx, GlyphImage{});
        GlyphImage& image = g.rings.back().second;
        FT_Activate_Size(size);
        FT_Glyph outline = nullptr;
        FT_Stroker stroker = nullptr;
        if (FT_Load_Glyph(face, g.index, FT_LOAD_NO_BITMAP) != 0 ||
            face->glyph->format != FT_GLYPH_FORMAT_OUTLINE ||
            FT_Get_Glyph(face->glyph, &outline) != 0)
            return image;
        if (FT_Stroker_New(face->glyph->library, &stroker) == 0) {
            FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outlinePx) * 64, FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
            if (FT_Glyph_Stroke(&outline, stroker, 1) == 0 &&
                FT_Glyph_To_Bitmap(&outline, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
                auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(outline);
                keep(bitmap->bitmap, bitmap->left, bitmap->top, image);
            }
            FT_Stroker_Done(stroker);
        }
        FT_Done_Glyph(outline);
        return image;
    }

    // Kerning between two glyph indices, 26.6 pixels.
    long kern(FT_UInt left, FT_UInt right) {
        uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
        auto it = kerning.find(key);
        if (it != kerning.end()) return it->second;
        FT_Activate_Size(size);
        FT_Vector k;
        long x = FT_Get_Kerning(face, left, right, FT_KERNING_UNFITTED, &k) == 0 ? k.x : 0;
        kerning.emplace(key, x);
        return x;
    }

private:
    FT_Face face;
    FT_Size size = nullptr;
    bool ok = false, kerns = false;
    FontMetrics metrics;
    std::unordered_map<uint32_t, Glyph> glyphs;
    std::unordered_map<uint64_t, long> kerning;
};

// Faces stay open for the process: labels are measured every time their text changes.
class FontLibrary {
public:
    // The open face of PATH, or nullptr when it does not open.
    FT_Face face(const std::string& path) {
        if (path.empty()) return nullptr;
        auto it = faces.find(path);
        if (it == faces.end()) it = faces.emplace(path, Face{open(path), {}}).first;
        return it->second.face;
    }

    // FONT_PATH at SIZE design units, or nullptr when the font cannot be read or sized.
    SizedFace* sized(const std::string& path, float size) {
        long key = std::lround(size * 64);
        if (!(last && key == lastKey && path == lastPath)) {
            last = lookUp(path, key);
            lastKey = key;
            lastPath = path;
        }
        if (last) last->trim();
        return last;
    }

    size_t sizeCount() const {
        size_t n = 0;
        for (const auto& [path, face] : faces) n += face.sizes.size();
        return n;
    }

private:
    struct Face {
        FT_Face face = nullptr;
        std::unordered_map<long, std::unique_ptr<SizedFace>> sizes;
    };
    FT_Library lib = nullptr;
    std::map<std::string, Face> faces;
    SizedFace* last = nullptr;
    long lastKey = 0;
    std::string lastPath;

    SizedFace* lookUp(const std::string& path, long key) {
        if (!face(path)) return nullptr;
        Face& f = faces.find(path)->second;
        auto s = f.sizes.find(key);
        if (s == f.sizes.end()) {
            if (f.sizes.size() >= kMaxCachedFontSizes) f.sizes.clear();
            s = f.sizes.emplace(key, std::make_unique<SizedFace>(f.face, key)).first;
        }
        return s->second->usable() ? s->second.get() : nullptr;
    }

    // The face of PATH, or nullptr; the caller says what it falls back to.
    FT_Face open(const std::string& path) {
        FT_Face f = nullptr;
        if (!lib && FT_Init_FreeType(&lib) != 0) lib = nullptr;
        int rc = 1;
        if (lib && path == kBuiltinFont) {
            std::string_view data = builtinFontData();
            rc = FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(data.data()),
                                    static_cast<FT_Long>(data.size()), 0, &f);
        } else if (lib) {
            rc = FT_New_Face(lib, path.c_str(), 0, &f);
        }
        return rc == 0 ? f : nullptr;
    }
};

FontLibrary& fonts() {
    static FontLibrary* library = new FontLibrary();  // never freed: faces outlive statics
    return *library;
}

// Calls FN with each code point of UTF-8 TEXT; a byte that starts no well-formed
// sequence yields U+FFFD.
template <class Fn>
void forEachCodepoint(const std::string& s, Fn fn) {
    for (size_t i = 0; i < s.size();) {
        uint32_t cp = decodeUtf8(s, i);
        fn(cp == kNotUtf8 ? 0xFFFDu : cp);
    }
}

// Walks the pen along TEXT as measuring does, calling PLACE with each glyph and
// its pen position (26.6 pixels); returns the advance of the whole line.
template <class Glyphs, class Place>
long walkPen(SizedFace& face, const std::string& text, Glyphs glyphOf, Place place) {
    long pen = 0;
    FT_UInt prev = 0;
    forEachCodepoint(text, [&](uint32_t cp) {
        const Glyph& g = glyphOf(face, cp);
        if (prev && g.index && face.hasKerning()) pen += face.kern(prev, g.index);
        place(g, pen);
        if (g.loaded) pen += g.advance;
        prev = g.index;
    });
    return pen;
}

}  // namespace

bool fontOpens(const std::string& fontPath) { return fonts().face(fontPath) != nullptr; }

float measureText(const std::string& fontPath, float size, const std::string& text) {
    SizedFace* face = fonts().sized(fontPath, size);
    if (!face) {
        size_t count = 0;
        forEachCodepoint(text, [&](uint32_t) { ++count; });
        return 0.55f * size * static_cast<float>(count);
    }
    long total = walkPen(
        *face, text, [](SizedFace& f, uint32_t cp) -> const Glyph& { return f.glyph(cp); },
        [](const Glyph&, long) {});
    return static_cast<float>(total) / 64.0f;
}

FontMetrics fontMetrics(const std::string& fontPath, float size) {
    SizedFace* face = fonts().sized(fontPath, size);
    if (!face) return {0.8f * size, 0.2f * size, 1.2f * size};
    return face->fontMetrics();
}

bool rasterizeLine(const std::string& fontPath, int pixelSize, const std::string& text,
                   TextRaster& out, int outlinePx) {
    out = TextRaster{};
    SizedFace* face = fonts().sized(fontPath, static_cast<float>(pixelSize));
    if (!face) return false;
    struct Placed {
        const GlyphImage* fill;
        const GlyphImage* ring;
        int x;
    };
    std::vector<Placed> placed;
    int minX = INT_MAX, maxX = INT_MIN, top = INT_MIN, bottom = INT_MAX;
    auto extend = [&](const GlyphImage& image, int x) {
        if (image.coverage.empty()) return;
        minX = std::min(minX, x + image.left);
        maxX = std::max(maxX, x + image.left + image.width);
        top = std::max(top, image.top);
        bottom = std::min(bottom, image.top - image.rows);
    };
    walkPen(
        *face, text, [](SizedFace& f, uint32_t cp) -> const Glyph& { return f.drawnGlyph(cp); },
        [&](const Glyph& g, long pen) {
            const GlyphImage* ring = outlinePx > 0 ? &face->ring(g, outlinePx) : nullptr;
            if (g.fill.coverage.empty() && (!ring || ring->coverage.empty())) return;
            int x = static_cast<int>(std::floor((static_cast<double>(pen) + 32) / 64));
            placed.push_back({&g.fill, ring, x});
            extend(g.fill, x);
            if (ring) extend(*ring, x);
        });
    if (placed.empty()) return false;
    int originX = std::min(minX, 0);
    out.penX = -originX;
    out.width = maxX - originX;
    out.ascent = top;
    out.height = top - bottom;
    size_t pixels = static_cast<size_t>(out.width) * static_cast<size_t>(out.height);
    out.coverage.assign(pixels, 0);
    if (outlinePx > 0) out.ring.assign(pixels, 0);
    auto paint = [&](const GlyphImage& image, int x, std::vector<uint8_t>& plane) {
        int column = x + image.left - originX, row = top - image.top;
        for (int r = 0; r < image.rows; ++r) {
            const uint8_t* src = image.coverage.data() + static_cast<size_t>(r) * image.width;
            uint8_t* dst = plane.data() + static_cast<size_t>(row + r) * out.width + column;
            // Neighbours that overlap keep the stronger coverage.
            for (int c = 0; c < image.width; ++c) dst[c] = std::max(dst[c], src[c]);
        }
    };
    for (const Placed& p : placed) {
        paint(*p.fill, p.x, out.coverage);
        if (p.ring) paint(*p.ring, p.x, out.ring);
    }
    return true;
}

size_t cachedFontSizes() { return fonts().sizeCount(); }

}  // namespace eng
