/*
 * Turns a picture file or a sheet frame into a textured quad. Both sources, placeholders included,
 * end in show, which records the texture, pixel rectangle and name and sets the node's size; draw
 * later builds its quad from that state plus tint, opacity and flip.
 */
#include "engine/Sprite.h"

#include "engine/Json.h"
#include "engine/Renderer.h"
#include "engine/Stage.h"

namespace eng {

Sprite* Sprite::createWithFrameName(const std::string& frame) {
    Sprite* s = create();
    if (s) s->setFrame(frame);
    return s;
}

bool Sprite::init(const std::string& file) {
    setPicture(file);
    return true;
}

void Sprite::show(Texture* texture, Rect rect, const std::string& name, Size tierSize,
                  Rect shownPart) {
    tex = texture;
    pixelRect = rect;
    part = shownPart;
    image = name;
    markShownChanged();
    // A picture made sharper than its tier lays out as the tier's own picture of it would.
    float csf = Stage::instance().contentScaleFactor();
    // Dividing by the scale gives design units: a tier size of 200 x 100 at scale 2 lays out as
    // 100 x 50.
    setContentSize({tierSize.width / csf, tierSize.height / csf});
}

void Sprite::setPicture(const std::string& file) {
    // A whole file has no frame, so frame() returns null after this.
    spriteFrame = RefPtr<SpriteFrame>();
    Texture* t = Stage::instance().textures().get(file);
    show(t, Rect(0, 0, float(t->pixelWidth()), float(t->pixelHeight())), file, t->tierSize(),
         t->shownPart());
}

void Sprite::setFrame(const std::string& frameName) {
    if (SpriteFrame* f = Stage::instance().spriteFrames().get(frameName)) {
        setFrame(f);
        return;
    }
    // Unknown frame: a visible stand-in of placeholder size keeps the layout going.
    spriteFrame = RefPtr<SpriteFrame>();
    Texture* t = Texture::placeholder(frameName);
    show(t, Rect(0, 0, float(t->pixelWidth()), float(t->pixelHeight())), frameName, t->tierSize(),
         t->shownPart());
}

void Sprite::setFrame(SpriteFrame* f) {
    // Null leaves the present picture in place.
    if (!f) return;
    spriteFrame = f;
    show(f->texture(), f->pixelRect(), f->name(), f->tierSize(), f->shownPart());
}

void Sprite::draw(Renderer& renderer, const Affine& world) const {
    if (!tex || opacity() == 0) return;
    Size s = contentSize();
    QuadCommand q;
    q.texture = tex.get();
    q.source = pixelRect;
    q.shownPart = part;
    // The corners run round the content rectangle from the local origin, along x first; the pixel
    // rectangle only picks the source area and does not affect the size drawn.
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
