#include "engine/Sprite.h"

#include <algorithm>

#include "engine/Json.h"
#include "engine/Renderer.h"
#include "engine/Stage.h"

namespace eng {
namespace {

// Of CROP (texture pixels), the part that TRIM (the pixels not fully transparent) leaves,
// as fractions of CROP from its top-left: all of it when the trim takes in the whole crop,
// nothing when they do not meet.
Rect trimWithin(const Rect& crop, const Rect& trim) {
    if (crop.size.width <= 0 || crop.size.height <= 0) return Rect(0, 0, 1, 1);
    if (trim.minX() <= crop.minX() && trim.minY() <= crop.minY() && trim.maxX() >= crop.maxX() &&
        trim.maxY() >= crop.maxY())
        return Rect(0, 0, 1, 1);
    float x0 = std::clamp(trim.minX(), crop.minX(), crop.maxX());
    float x1 = std::clamp(trim.maxX(), x0, crop.maxX());
    float y0 = std::clamp(trim.minY(), crop.minY(), crop.maxY());
    float y1 = std::clamp(trim.maxY(), y0, crop.maxY());
    return Rect((x0 - crop.minX()) / crop.size.width, (y0 - crop.minY()) / crop.size.height,
                (x1 - x0) / crop.size.width, (y1 - y0) / crop.size.height);
}

}  // namespace

Sprite* Sprite::createWithFrameName(const std::string& frame) {
    Sprite* s = create();
    if (s) s->setFrame(frame);
    return s;
}

bool Sprite::init(const std::string& file) {
    setPicture(file);
    return true;
}

void Sprite::show(Texture* texture, Rect rect, Rect wholeRect, const std::string& name,
                  Size tierSize, Rect trim) {
    tex = texture;
    pixelRect = rect;
    wholePixels = wholeRect;
    trimPixels =
        Rect(wholeRect.origin.x + trim.minX() * wholeRect.size.width,
             wholeRect.origin.y + trim.minY() * wholeRect.size.height,
             trim.size.width * wholeRect.size.width, trim.size.height * wholeRect.size.height);
    image = name;
    markShownChanged();
    // A picture made sharper than its tier lays out as the tier's own picture of it would.
    float csf = Stage::instance().contentScaleFactor();
    Size shown{tierSize.width / csf, tierSize.height / csf};
    // Content units per pixel, which the margins around a backdrop's core share.
    float kx = rect.size.width > 0 ? shown.width / rect.size.width : 0;
    float ky = rect.size.height > 0 ? shown.height / rect.size.height : 0;
    whole = {wholeRect.size.width * kx, wholeRect.size.height * ky};
    cropped = Rect((rect.origin.x - wholeRect.origin.x) * kx, (wholeRect.maxY() - rect.maxY()) * ky,
                   shown.width, shown.height);
    setContentSize(shown);
}

void Sprite::setCrop(Rect wanted) {
    if (whole.width <= 0 || whole.height <= 0) return;
    float x0 = std::clamp(wanted.minX(), 0.0f, whole.width);
    float x1 = std::clamp(wanted.maxX(), x0, whole.width);
    float y0 = std::clamp(wanted.minY(), 0.0f, whole.height);
    float y1 = std::clamp(wanted.maxY(), y0, whole.height);
    cropped = Rect(x0, y0, x1 - x0, y1 - y0);
    // Texture rows run downwards from the picture's top.
    float kx = wholePixels.size.width / whole.width, ky = wholePixels.size.height / whole.height;
    pixelRect =
        Rect(wholePixels.origin.x + x0 * kx, wholePixels.origin.y + (whole.height - y1) * ky,
             (x1 - x0) * kx, (y1 - y0) * ky);
    markShownChanged();
    setContentSize(cropped.size);
}

void Sprite::setPicture(const std::string& file) {
    spriteFrame = RefPtr<SpriteFrame>();
    Texture* t = Stage::instance().textures().get(file);
    show(t, t->corePixels(), Rect(0, 0, float(t->pixelWidth()), float(t->pixelHeight())), file,
         t->tierSize(), t->shownPart());
}

void Sprite::setFrame(const std::string& frameName) {
    if (SpriteFrame* f = Stage::instance().spriteFrames().get(frameName)) {
        setFrame(f);
        return;
    }
    // Unknown frame: a visible stand-in of placeholder size keeps the layout going.
    spriteFrame = RefPtr<SpriteFrame>();
    Texture* t = Texture::placeholder(frameName);
    Rect all(0, 0, float(t->pixelWidth()), float(t->pixelHeight()));
    show(t, all, all, frameName, t->tierSize(), t->shownPart());
}

void Sprite::setFrame(SpriteFrame* f) {
    if (!f) return;
    spriteFrame = f;
    show(f->texture(), f->pixelRect(), f->pixelRect(), f->name(), f->tierSize(), f->shownPart());
}

void Sprite::draw(Renderer& renderer, const Affine& world) const {
    if (!tex || opacity() == 0) return;
    Size s = contentSize();
    QuadCommand q;
    q.texture = tex.get();
    q.source = pixelRect;
    q.shownPart = trimWithin(pixelRect, trimPixels);
    q.corners[0] = world.apply({0, 0});
    q.corners[1] = world.apply({s.width, 0});
    q.corners[2] = world.apply({s.width, s.height});
    q.corners[3] = world.apply({0, s.height});
    q.color = {tint.r, tint.g, tint.b, opacity()};
    q.flipX = flipX();
    renderer.drawQuad(q);
}

void Sprite::describe(Json& out) const { out.add("image", image); }

}  // namespace eng
