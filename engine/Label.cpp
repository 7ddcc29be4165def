#include "engine/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/BuiltinFont.h"
#include "engine/Files.h"
#include "engine/Fonts.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Stage.h"

namespace eng {
namespace {

// Text at least this bright (0-255 luminance) is light enough to need its outline.
constexpr int kLightText = 180;

// The path of FONT when it is there and opens; "" after one log line (per font)
// naming what is wrong and the font used instead, USING.
std::string openableFont(const std::string& font, const char* using_) {
    std::string path = assetPath(font);
    if (path.empty()) {
        logOnce("bad font " + assetRoot() + font, "missing font: %s (using %s)", font.c_str(),
                using_);
    } else if (!fontOpens(path)) {
        logOnce("bad font " + assetRoot() + font, "font %s cannot be opened (using %s)",
                font.c_str(), using_);
        path.clear();
    }
    return path;
}

// What a label whose font cannot be opened draws with: the default font when it
// opens, else the built-in one, which always does.
const std::string& fallbackFont() {
    static std::string fallback, root;
    if (fallback.empty() || root != assetRoot()) {
        root = assetRoot();
        fallback = openableFont(Label::defaultFont(), "the built-in font");
        if (fallback.empty()) fallback = kBuiltinFont;
    }
    return fallback;
}

// Resolves a font asset to a file that opens, falling back with one log line.
std::string resolveFont(const std::string& font) {
    if (font == Label::defaultFont()) return fallbackFont();
    std::string path = openableFont(font, "the default font");
    return path.empty() ? fallbackFont() : path;
}

}  // namespace

const std::string& Label::defaultFont() {
    static const std::string font = "DefaultMenuFont.ttf";
    return font;
}

const std::string& checkFonts() { return fallbackFont(); }

bool Label::init(const std::string& text, const std::string& font, float sz, float boxWidth,
                 HAlign align) {
    txt = text;
    fontName = font;
    fontFile = resolveFont(font);
    size = sz;
    box = boxWidth;
    halign = align;
    layout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == txt) return;
    txt = text;
    layout();
}

void Label::layout() {
    markShownChanged();
    // Break at newlines, then (with a box) wrap words greedily to the box width.
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = txt.find('\n', start);
        std::string para =
            txt.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (box <= 0) {
            lines.push_back(para);
        } else {
            std::string current;
            size_t p = 0;
            while (p <= para.size()) {
                size_t sp = para.find(' ', p);
                std::string word =
                    para.substr(p, sp == std::string::npos ? std::string::npos : sp - p);
                std::string trial = current.empty() ? word : current + " " + word;
                if (!current.empty() && measureText(fontFile, size, trial) > box) {
                    lines.push_back(current);
                    current = word;
                } else {
                    current = trial;
                }
                if (sp == std::string::npos) break;
                p = sp + 1;
            }
            lines.push_back(current);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    FontMetrics m = fontMetrics(fontFile, size);
    float widest = 0;
    laidOut.clear();
    for (const std::string& l : lines) {
        float w = measureText(fontFile, size, l);
        widest = std::max(widest, w);
        laidOut.push_back({l, {0, 0}, w});
    }
    float width = box > 0 ? box : widest;
    float height = m.lineHeight * static_cast<float>(laidOut.size());
    for (size_t i = 0; i < laidOut.size(); ++i) {
        float slack = width - laidOut[i].width;
        float x = halign == HAlign::Left ? 0 : halign == HAlign::Center ? slack / 2 : slack;
        laidOut[i].baseline = {x, height - m.ascent - m.lineHeight * static_cast<float>(i)};
    }
    setContentSize({width, height});
}

void Label::draw(Renderer& renderer, const Affine& world) const {
    if (txt.empty() || opacity() == 0) return;
    TextCommand t;
    t.fontPath = fontFile;
    t.size = size;
    t.lines = &laidOut;
    t.world = world;
    t.color = {rgb.r, rgb.g, rgb.b, opacity()};
    if (ringWidth > 0 && 299 * rgb.r + 587 * rgb.g + 114 * rgb.b >= kLightText * 1000) {
        t.outline = {ring.r, ring.g, ring.b, opacity()};
        t.outlineWidth = ringWidth;
    }
    renderer.drawText(t);
}

void Label::describe(Json& out) const {
    out.add("text", txt).add("font", fontName).add("size", double(size));
}

bool AtlasLabel::init(const std::string& text, const std::string& picture, int cw, int ch,
                      char first) {
    tex = Stage::instance().textures().get(picture);
    cellW = std::max(1, cw);
    cellH = std::max(1, ch);
    firstChar = first;
    setString(text);
    return true;
}

void AtlasLabel::setString(const std::string& text) {
    if (text != txt) markShownChanged();
    txt = text;
    setContentSize(
        {static_cast<float>(cellW) * static_cast<float>(txt.size()), static_cast<float>(cellH)});
}

void AtlasLabel::draw(Renderer& renderer, const Affine& world) const {
    if (opacity() == 0) return;
    float csf = Stage::instance().contentScaleFactor();
    float w = static_cast<float>(cellW), h = static_cast<float>(cellH);
    // The cells are laid out at the tier's own size of the picture; a picture made
    // denser than its tier has that many more pixels in each cell.
    Size laidOut = tex->tierSize();
    float lw = w * csf, lh = h * csf;  // a cell in the tier's own pixels
    int columns = std::max(1, static_cast<int>(laidOut.width / lw + 0.01f));
    int rows = std::max(1, static_cast<int>(laidOut.height / lh + 0.01f));
    float pw = lw * (static_cast<float>(tex->pixelWidth()) / laidOut.width);
    float ph = lh * (static_cast<float>(tex->pixelHeight()) / laidOut.height);
    for (size_t i = 0; i < txt.size(); ++i) {
        int index = static_cast<unsigned char>(txt[i]) - static_cast<unsigned char>(firstChar);
        if (index < 0 || index >= columns * rows) continue;  // no cell for it in the picture
        QuadCommand q;
        q.texture = tex.get();
        q.source = Rect(static_cast<float>(index % columns) * pw,
                        static_cast<float>(index / columns) * ph, pw, ph);
        float x = w * static_cast<float>(i);
        q.corners[0] = world.apply({x, 0});
        q.corners[1] = world.apply({x + w, 0});
        q.corners[2] = world.apply({x + w, h});
        q.corners[3] = world.apply({x, h});
        q.color = {255, 255, 255, opacity()};
        renderer.drawQuad(q);
    }
}

void AtlasLabel::describe(Json& out) const { out.add("text", txt).add("image", tex->name()); }

}  // namespace eng
