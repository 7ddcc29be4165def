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
    Rect pixelRect;
    Rect part{0, 0, 1, 1};  // of the picture, what holds all that shows (Texture::shownPart)
    std::string image;
    Color3 tint;
    void show(Texture* texture, Rect rect, const std::string& name, Size tierSize, Rect shownPart);
};

}  // namespace eng
