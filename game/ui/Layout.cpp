#include "ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/Texture.h"
#include "engine/View.h"

namespace {

// Design units a backdrop may fall short of the screen's edge without growing: far
// below a pixel.
constexpr float kLeastGap = 1e-3f;
// Design units a backdrop or a shade may stop short of the screen's edges and still
// count as covering the screen: half a unit, the rounding of a picture's pixels.
constexpr float kCoverSlack = 0.5f;
// The tags of a backdrop's mirrored runs past its picture's left and right edges.
constexpr int kLeftRunTag = 0x52756e4c, kRightRunTag = 0x52756e52;

// One axis of the rectangle the screens lay out in: the visible span where it lies
// within the design area's, else the design area's (the view centres both alike), and
// no longer than KEPT where the view keeps a screen laid out for another shape.
void layoutSpan(float visibleFrom, float visibleLength, float designLength, float kept, float& from,
                float& length) {
    if (visibleFrom >= 0) {
        from = visibleFrom;
        length = visibleLength;
    } else {
        from = 0;
        length = designLength;
    }
    if (kept > 0 && kept < length) {
        from += (length - kept) / 2;
        length = kept;
    }
}

// One axis of R cut to the span from FROM to TO, where the span leaves any of it.
void cutSpan(float from, float to, float& origin, float& length) {
    float lo = std::max(origin, from), hi = std::min(origin + length, to);
    if (hi <= lo) return;
    origin = lo;
    length = hi - lo;
}

// The rectangle the screens lay out in; out of a notch's reach unless WHOLE, as a
// backdrop that covers the screen lays out.
eng::Rect layoutRect(bool whole = false) {
    eng::Stage& stage = eng::Stage::instance();
    eng::Size v = stage.visibleSize(), d = stage.winSize();
    eng::Vec2 o = stage.visibleOrigin();
    const eng::View* view = stage.view();
    eng::Size kept = view ? view->keptSize() : eng::Size{};
    eng::Rect r;
    layoutSpan(o.x, v.width, d.width, kept.width, r.origin.x, r.size.width);
    layoutSpan(o.y, v.height, d.height, kept.height, r.origin.y, r.size.height);
    // Out of a notch's reach: only backdrops go under it.
    eng::Rect inset = stage.safeInsets();
    if (!whole && view && view->scaleX() > 0) {
        float k = 1 / view->scaleX();
        cutSpan(o.x + inset.origin.x * k, o.x + v.width - inset.size.width * k, r.origin.x,
                r.size.width);
        cutSpan(o.y + inset.size.height * k, o.y + v.height - inset.origin.y * k, r.origin.y,
                r.size.height);
    }
    return r;
}

}  // namespace

float visW() { return layoutRect().size.width; }
float visH() { return layoutRect().size.height; }
float orgX() { return layoutRect().origin.x; }
float orgY() { return layoutRect().origin.y; }

eng::Vec2 visiblePoint(float fx, float fy) { return {orgX() + fx * visW(), orgY() + fy * visH()}; }

eng::Vec2 visibleCentre() { return visiblePoint(0.5f, 0.5f); }

eng::Rect screenRect() {
    eng::Stage& stage = eng::Stage::instance();
    eng::Vec2 o = stage.visibleOrigin();
    eng::Size v = stage.visibleSize();
    return eng::Rect(o.x, o.y, v.width, v.height);
}

float fitWidth(eng::Node* node, float fraction, const eng::Node* reference) {
    const eng::Node* ref = reference ? reference : node;
    float width = ref->boundingBox().size.width;
    if (width <= 0) return node->scale();
    float s = fraction * visW() / width;
    node->setScale(s);
    return s;
}

float fitHeight(eng::Node* node, float fraction) {
    float height = node->contentSize().height;
    if (height <= 0) return node->scale();
    float s = fraction * visH() / height;
    node->setScale(s);
    return s;
}

void stretchToFraction(eng::Node* node, float fx, float fy) {
    eng::Size s = node->contentSize();
    if (s.width > 0) node->setScaleX(fx * visW() / s.width);
    if (s.height > 0) node->setScaleY(fy * visH() / s.height);
}

void stretchToVisible(eng::Node* node) {
    stretchToFraction(node, 1.0f, 1.0f);
    node->setPosition(visibleCentre());
}

namespace {

// Where the screen reaches past the left or right edge of all of SPRITE's picture (a
// screen wider than its margins were drawn for), the picture's outermost part runs on
// mirrored, as a child of the sprite, so the edge continues without a seam; a run no
// longer needed goes.
void runPastSides(eng::Sprite* sprite) {
    float sx = sprite->scaleX();
    eng::Rect shown = sprite->crop();
    eng::Size whole = sprite->wholeSize();
    float left = sprite->position().x - sprite->anchor().x * shown.size.width * sx;
    float right = left + shown.size.width * sx;
    eng::Rect screen = screenRect();
    struct Side {
        int tag;
        bool atEdge;  // the crop reaches the picture's edge on this side
        float past;   // design units the screen reaches beyond the sprite
    };
    const Side sides[] = {
        {kLeftRunTag, shown.minX() <= kLeastGap, left - screen.minX()},
        {kRightRunTag, shown.maxX() >= whole.width - kLeastGap, screen.maxX() - right},
    };
    for (const Side& side : sides) {
        auto* run = static_cast<eng::Sprite*>(sprite->getChildByTag(side.tag));
        if (!side.atEdge || side.past <= kLeastGap) {
            if (run) run->removeFromParent();
            continue;
        }
        if (!run) {
            run = sprite->frame() ? eng::Sprite::createWithFrameName(sprite->imageName())
                                  : eng::Sprite::create(sprite->imageName());
            run->setFlipX(true);
            sprite->addChild(run, 0, side.tag);
        }
        float length = std::min(side.past / sx, whole.width);
        bool onLeft = side.tag == kLeftRunTag;
        run->setCrop(
            eng::Rect(onLeft ? 0 : whole.width - length, shown.minY(), length, shown.size.height));
        run->setAnchor({onLeft ? 1.0f : 0.0f, 0});
        run->setPosition(onLeft ? 0 : shown.size.width, 0);
    }
}

}  // namespace

void revealMargins(eng::Sprite* sprite) {
    float sx = sprite->scaleX(), sy = sprite->scaleY();
    if (sx <= 0 || sy <= 0 || sprite->rotation() != 0) return;
    eng::Rect shown = sprite->crop();
    eng::Size size = shown.size;
    eng::Vec2 anchor = sprite->anchor();
    // The crop's corners on the screen (the parent is the scene, untransformed).
    eng::Vec2 at = sprite->position();
    float left = at.x - anchor.x * size.width * sx, bottom = at.y - anchor.y * size.height * sy;
    float right = left + size.width * sx, top = bottom + size.height * sy;
    eng::Rect screen = screenRect();
    // How far the screen reaches past each edge, in picture units, as far as the
    // picture's margins go; a rounding's worth is not worth a seam.
    eng::Size whole = sprite->wholeSize();
    auto grow = [](float screenPast, float scale, float margin) {
        return screenPast > kLeastGap ? std::min(screenPast / scale, margin) : 0.0f;
    };
    float gl = grow(left - screen.minX(), sx, shown.minX());
    float gb = grow(bottom - screen.minY(), sy, shown.minY());
    float gr = grow(screen.maxX() - right, sx, whole.width - shown.maxX());
    float gt = grow(screen.maxY() - top, sy, whole.height - shown.maxY());
    // Nothing to grow over, or no margins to grow into: the sprite stays as placed.
    if (gl > 0 || gb > 0 || gr > 0 || gt > 0) {
        eng::Rect wanted(shown.minX() - gl, shown.minY() - gb, size.width + gl + gr,
                         size.height + gb + gt);
        sprite->setCrop(wanted);
        eng::Rect now = sprite->crop();
        if (now.size.width <= 0 || now.size.height <= 0) return;
        // The anchor moves with the crop, so the core stays where the screen placed it.
        sprite->setAnchor({(shown.minX() - now.minX() + anchor.x * size.width) / now.size.width,
                           (shown.minY() - now.minY() + anchor.y * size.height) / now.size.height});
    }
    runPastSides(sprite);
}

void coverScreen(eng::Sprite* sprite) {
    eng::Size core = sprite->crop().size;
    if (core.width <= 0 || core.height <= 0) return;
    eng::Size design = eng::Stage::instance().winSize();
    float sx = design.width / core.width, sy = design.height / core.height;
    sprite->setScaleX(sx);
    sprite->setScaleY(sy);
    // A notch covers backdrop: the picture lays out as if there were none.
    eng::Rect part = layoutRect(true);
    sprite->setPosition({part.minX() + part.size.width / 2, part.minY() + part.size.height / 2});
    if (part.size.width != design.width || part.size.height != design.height) {
        eng::Vec2 mid{sprite->crop().minX() + core.width / 2,
                      sprite->crop().minY() + core.height / 2};
        // An axis the design area fills keeps its core as it is.
        float w = part.size.width == design.width ? core.width : part.size.width / sx;
        float h = part.size.height == design.height ? core.height : part.size.height / sy;
        sprite->setCrop(eng::Rect(mid.x - w / 2, mid.y - h / 2, w, h));
    }
    // Where the whole picture falls short of the screen, it grows about its centre.
    eng::Rect screen = screenRect();
    eng::Size whole = sprite->wholeSize();
    float grow = std::max(
        {1.0f, screen.size.width / (whole.width * sx), screen.size.height / (whole.height * sy)});
    if (grow > 1) {
        sprite->setScaleX(sx * grow);
        sprite->setScaleY(sy * grow);
    }
}

namespace {

// Whether BOX reaches across SCREEN from one side to the other along either axis.
bool spansScreen(const eng::Rect& box, const eng::Rect& screen) {
    return (box.minX() <= screen.minX() + kCoverSlack &&
            box.maxX() >= screen.maxX() - kCoverSlack) ||
           (box.minY() <= screen.minY() + kCoverSlack && box.maxY() >= screen.maxY() - kCoverSlack);
}

// Whether BOX is SCREEN, as a shade laid over the whole screen is.
bool isScreen(const eng::Rect& box, const eng::Rect& screen) {
    return std::abs(box.minX() - screen.minX()) <= kCoverSlack &&
           std::abs(box.minY() - screen.minY()) <= kCoverSlack &&
           std::abs(box.maxX() - screen.maxX()) <= kCoverSlack &&
           std::abs(box.maxY() - screen.maxY()) <= kCoverSlack;
}

// Whether SPRITE shows a picture drawn with margins round its core: a backdrop's.
bool hasMargins(const eng::Sprite* sprite) {
    const eng::Texture* t = sprite->texture();
    if (!t) return false;
    eng::Rect core = t->corePixels();
    return core.size.width < static_cast<float>(t->pixelWidth()) ||
           core.size.height < static_cast<float>(t->pixelHeight());
}

}  // namespace

void keepLayoutOnNewFrame(eng::Node* scene, eng::Size frame) {
    eng::View* view = eng::Stage::instance().view();
    if (!view || frame.width <= 0 || frame.height <= 0) return;
    eng::Rect before = screenRect();
    view->setFrameSize(frame.width, frame.height, layoutRect(true).size);
    if (!scene) return;
    eng::Rect now = screenRect();
    for (eng::Node* child : scene->children()) {
        eng::Rect box = child->boundingBox();
        if (auto* sprite = dynamic_cast<eng::Sprite*>(child)) {
            // A backdrop that runs on past its picture reached across the screen too.
            bool runsOn = sprite->getChildByTag(kLeftRunTag) || sprite->getChildByTag(kRightRunTag);
            if (hasMargins(sprite) && (runsOn || spansScreen(box, before))) revealMargins(sprite);
        } else if (auto* shade = dynamic_cast<eng::ColorLayer*>(child)) {
            if (child->scaleX() != 1 || child->scaleY() != 1 || !isScreen(box, before)) continue;
            // What stands on the shade stays where it was on the screen.
            eng::Vec2 shift = now.origin - before.origin;
            shade->setContentSize(now.size);
            shade->setPosition(shade->position() + shift);
            for (eng::Node* on : shade->children()) on->setPosition(on->position() - shift);
        }
    }
}
