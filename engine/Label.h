#pragma once
// Text: TrueType labels measured with the font's own metrics, and digit
// labels cut from a character-atlas picture.
#include <string>
#include <vector>

#include "engine/Fonts.h"
#include "engine/Node.h"
#include "engine/Texture.h"

namespace eng {

enum class HAlign { Left, Center, Right };

// One laid-out line: its text and the left end of its baseline in label space.
struct TextLine {
    std::string text;
    Vec2 baseline;
    float width = 0;
};

class Label : public Node {
public:
    // A label in FONT (asset name) at SIZE design units. With BOX width > 0 the
    // text wraps to that width, lines are aligned by ALIGN and the box grows to
    // the text's height (top-aligned). A font that is missing or cannot be opened
    // falls back to the default font, or to the built-in one when that cannot be
    // opened either, with one log line per bad font: text is always drawn.
    static Label* create(const std::string& text, const std::string& font, float size,
                         float boxWidth = 0, HAlign align = HAlign::Center) {
        return eng::create<Label>(text, font, size, boxWidth, align);
    }
    // The plain init stays beside the one that takes the text.
    using Node::init;
    bool init(const std::string& text, const std::string& font, float size, float boxWidth,
              HAlign align);
    // The menu font: what a label with a missing font falls back to, and what text
    // menu items use unless told otherwise.
    static const std::string& defaultFont();
    void setString(const std::string& text);
    const std::string& string() const { return txt; }
    void setColor(Color3 c) {
        rgb = c;
        markShownChanged();
    }
    Color3 color() const { return rgb; }
    // A ring of COLOUR, WIDTH design units wide, round light text (none round dark
    // text, which reads without it); width 0 turns it off.
    void setOutline(Color3 colour, float width) {
        ring = colour;
        ringWidth = width;
        markShownChanged();
    }
    float outlineWidth() const { return ringWidth; }
    const std::string& font() const { return fontName; }
    // Full path of the font file used, or kBuiltinFont (BuiltinFont.h).
    const std::string& fontPath() const { return fontFile; }
    float fontSize() const { return size; }
    const std::vector<TextLine>& lines() const { return laidOut; }

    void draw(Renderer& renderer, const Affine& world) const override;
    const char* typeName() const override { return "label"; }
    void describe(Json& out) const override;

private:
    std::string txt, fontName, fontFile;
    float size = 12, box = 0;
    HAlign halign = HAlign::Center;
    Color3 rgb;
    Color3 ring{0, 0, 0};
    float ringWidth = 0;
    std::vector<TextLine> laidOut;
    void layout();
};

// Digits cut from a picture of equal cells: cell i shows character FIRST + i.
class AtlasLabel : public Node {
public:
    // CELL_W x CELL_H are in design units; the picture's cells are that many
    // times the content scale factor in pixels, so one cell size fits every tier
    // (pixels of the picture's tier size: a denser picture's cells hold more).
    static AtlasLabel* create(const std::string& text, const std::string& picture, int cellW,
                              int cellH, char first) {
        return eng::create<AtlasLabel>(text, picture, cellW, cellH, first);
    }
    // The plain init stays beside the one that takes the text.
    using Node::init;
    bool init(const std::string& text, const std::string& picture, int cellW, int cellH,
              char first);
    void setString(const std::string& text);
    const std::string& string() const { return txt; }

    void draw(Renderer& renderer, const Affine& world) const override;
    const char* typeName() const override { return "atlas-label"; }
    void describe(Json& out) const override;

private:
    std::string txt;
    RefPtr<Texture> tex;
    int cellW = 0, cellH = 0;
    char firstChar = '0';
};

// Opens the default font once and settles what labels fall back to: the default font,
// or the built-in one when it cannot be opened (one log line). Platforms call it at
// start-up, after the asset folder is set; returns the fallback's path.
const std::string& checkFonts();

}  // namespace eng
