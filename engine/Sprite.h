#pragma once
// A textured rectangle: a whole picture file or a frame of a sprite sheet.
// Its content size is the picture's pixels divided by the content scale factor.
#include <string>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace eng {

class Sprite : public Node {
public:
    // An empty sprite (no picture, size 0 x 0) that gets a frame later.
    static Sprite* create() { return eng::create<Sprite>(); }
    // A sprite of a picture file; a missing file shows a placeholder.
    static Sprite* create(const std::string& file) { return eng::create<Sprite>(file); }
    // A sprite of a cached frame; an unknown frame shows a placeholder.
    static Sprite* createWithFrameName(const std::string& frame);
    bool init() override { return true; }
    bool init(const std::string& file);

    // Shows a whole picture file.
    void setPicture(const std::string& file);
    // Shows a cached frame by name; unknown names log one line and show a placeholder.
    void setFrame(const std::string& frameName);
    void setFrame(SpriteFrame* frame);
    SpriteFrame* frame() const { return spriteFrame.get(); }
    Texture* texture() const { return tex.get(); }
    // Crops the picture to CROP: a rectangle in content units from the whole picture's
    // bottom-left corner, cut to the picture; the content size becomes the crop's. A
    // backdrop drawn with margins beyond its core (Texture::corePixels) is cropped to the
    // core at first, and to as much of its margins as the screen has room for this way.
    void setCrop(Rect crop);
    // The crop shown and laid out by (the core, or the whole picture), content units.
    Rect crop() const { return cropped; }
    // The whole picture's content size.
    Size wholeSize() const { return whole; }
    // The file or frame name shown ("" when empty).
    const std::string& imageName() const { return image; }
    // Tint multiplied into the picture's colours; white (the default) draws it as it is.
    void setColor(Color3 c) {
        tint = c;
        markShownChanged();
    }
    Color3 color() const { return tint; }

    void draw(Renderer& renderer, const Affine& world) const override;
    const char* typeName() const override { return "sprite"; }
    void describe(Json& out) const override;

private:
    RefPtr<Texture> tex;
    RefPtr<SpriteFrame> spriteFrame;
    Rect pixelRect;    // the crop, in texture pixels
    Rect wholePixels;  // the whole picture (or frame), in texture pixels
    // Of the whole picture, the pixels that are not fully transparent (Texture::shownPart):
    // of the crop, only these need drawing.
    Rect trimPixels;
    Size whole;
    Rect cropped;
    std::string image;
    Color3 tint;
    // Shows RECT of TEXTURE (pixels) out of WHOLE_RECT, the most it may show; TRIM is the
    // part of WHOLE_RECT that holds all that shows, as fractions of it.
    void show(Texture* texture, Rect rect, Rect wholeRect, const std::string& name, Size tierSize,
              Rect trim);
};

}  // namespace eng
