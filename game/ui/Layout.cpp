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
    // For a fraction of 0.5, a visible width of 480 and a measured width of 300, the scale is 240
    // / 300 = 0.8.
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
    // The axes are scaled apart, so the proportions can change; an axis of size 0 keeps its scale.
    if (s.width > 0) node->setScaleX(fx * visW() / s.width);
    if (s.height > 0) node->setScaleY(fy * visH() / s.height);
}

void stretchToVisible(eng::Node* node) {
    stretchToFraction(node, 1.0f, 1.0f);
    node->setPosition(visibleCentre());
}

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
    // Nothing to grow over, or no margins to grow into: the sprite stays exactly as placed.
    if (gl <= 0 && gb <= 0 && gr <= 0 && gt <= 0) return;
    eng::Rect wanted(shown.minX() - gl, shown.minY() - gb, size.width + gl + gr,
                     size.height + gb + gt);
    sprite->setCrop(wanted);
    eng::Rect now = sprite->crop();
    if (now.size.width <= 0 || now.size.height <= 0) return;
    // The anchor moves with the crop, so the core stays where the screen placed it.
    sprite->setAnchor({(shown.minX() - now.minX() + anchor.x * size.width) / now.size.width,
                       (shown.minY() - now.minY() + anchor.y * size.height) / now.size.height});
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

// The four edges of a backdrop. Past an edge of its picture the picture runs on in
// pieces of its margin there, mirrored, then as it is, then mirrored again, so each seam
// joins the same row of pixels; each piece is a child of the backdrop, tagged by its
// edge and its place out from it.
enum class Edge { Left, Right, Bottom, Top };
constexpr Edge kEdges[] = {Edge::Left, Edge::Right, Edge::Bottom, Edge::Top};
// Pieces a run has at most: a window far squarer or wider than 4:3 to 21:9 may still
// show black beyond them.
constexpr int kMostPieces = 8;
constexpr int kRunTagBase = 0x52756e00;

int runTag(Edge e, int piece) { return kRunTagBase + static_cast<int>(e) * 16 + piece; }

float edgeOf(const eng::Rect& r, Edge e) {
    switch (e) {
        case Edge::Left:
            return r.minX();
        case Edge::Right:
            return r.maxX();
        case Edge::Bottom:
            return r.minY();
        case Edge::Top:
            return r.maxY();
    }
    return 0;
}

// How far BOX reaches past SCREEN at edge E, in design units (negative: short of it).
float pastEdge(const eng::Rect& box, const eng::Rect& screen, Edge e) {
    bool low = e == Edge::Left || e == Edge::Bottom;
    return low ? edgeOf(screen, e) - edgeOf(box, e) : edgeOf(box, e) - edgeOf(screen, e);
}

eng::Sprite* runAt(const eng::Sprite* sprite, Edge e, int piece = 0) {
    return static_cast<eng::Sprite*>(sprite->getChildByTag(runTag(e, piece)));
}

// Takes away the pieces of SPRITE's run past edge E from piece FROM on.
void cutRun(eng::Sprite* sprite, Edge e, int from) {
    for (int k = from; k < kMostPieces; ++k)
        if (eng::Sprite* piece = runAt(sprite, e, k)) piece->removeFromParent();
}

// What SPRITE covers of the scene, its runs included.
eng::Rect coverOf(const eng::Sprite* sprite) {
    eng::Rect box = sprite->boundingBox();
    for (eng::Node* run : sprite->children()) {
        if (run->tag() < kRunTagBase || run->tag() >= runTag(Edge::Top, kMostPieces)) continue;
        eng::Rect r = eng::transformRect(run->boundingBox(), sprite->nodeToParent());
        float x0 = std::min(box.minX(), r.minX()), y0 = std::min(box.minY(), r.minY());
        float x1 = std::max(box.maxX(), r.maxX()), y1 = std::max(box.maxY(), r.maxY());
        box = eng::Rect(x0, y0, x1 - x0, y1 - y0);
    }
    return box;
}

// How far SPRITE's picture reaches beyond its core at edge E, content units.
float marginAt(const eng::Sprite* sprite, Edge e) {
    const eng::Texture* t = sprite->texture();
    eng::Size whole = sprite->wholeSize();
    float pw = static_cast<float>(t->pixelWidth()), ph = static_cast<float>(t->pixelHeight());
    if (pw <= 0 || ph <= 0) return 0;
    eng::Rect core = t->corePixels();  // pixels from the top-left
    float kx = whole.width / pw, ky = whole.height / ph;
    switch (e) {
        case Edge::Left:
            return core.minX() * kx;
        case Edge::Right:
            return (pw - core.maxX()) * kx;
        case Edge::Bottom:
            return (ph - core.maxY()) * ky;
        case Edge::Top:
            return core.minY() * ky;
    }
    return 0;
}

// Carries SPRITE's picture on past edge E of the picture in pieces of its margin there
// (nothing that matters is drawn in it), as far as the screen reaches beyond the sprite;
// pieces no longer needed go. SPRITE is upright, its crop as revealed.
void runOn(eng::Sprite* sprite, Edge e) {
    eng::Rect shown = sprite->crop();
    eng::Size whole = sprite->wholeSize();
    bool across = e == Edge::Left || e == Edge::Right;
    float scale = across ? sprite->scaleX() : sprite->scaleY();
    bool atPictureEdge = e == Edge::Left     ? shown.minX() <= kLeastGap
                         : e == Edge::Right  ? shown.maxX() >= whole.width - kLeastGap
                         : e == Edge::Bottom ? shown.minY() <= kLeastGap
                                             : shown.maxY() >= whole.height - kLeastGap;
    float margin = marginAt(sprite, e);
    float past = scale > 0 ? -pastEdge(sprite->boundingBox(), screenRect(), e) / scale : 0;
    int pieces = 0;
    if (atPictureEdge && margin > kLeastGap && past > kLeastGap)
        pieces = std::min(kMostPieces, static_cast<int>(std::ceil(past / margin)));
    cutRun(sprite, e, pieces);
    float w = shown.size.width, h = shown.size.height, W = whole.width, H = whole.height;
    for (int k = 0; k < pieces; ++k) {
        float out = k * margin, length = std::min(margin, past - out);
        bool mirrored = k % 2 == 0;
        eng::Sprite* piece = runAt(sprite, e, k);
        if (!piece) {
            piece = sprite->frame() ? eng::Sprite::createWithFrameName(sprite->imageName())
                                    : eng::Sprite::create(sprite->imageName());
            // Left and right by the picture's own mirroring, up and down by that turned
            // half round.
            piece->setFlipX(mirrored);
            if (mirrored && !across) piece->setRotation(180);
            sprite->addChild(piece, 0, runTag(e, k));
        }
        // A mirrored piece shows the margin from the picture's edge in, a plain one from
        // the core's edge out, so that each meets its neighbour at the same row.
        switch (e) {
            case Edge::Left:
                piece->setCrop(eng::Rect(mirrored ? 0 : margin - length, shown.minY(), length, h));
                piece->setAnchor({1, 0});
                piece->setPosition(-out, 0);
                break;
            case Edge::Right:
                piece->setCrop(
                    eng::Rect(mirrored ? W - length : W - margin, shown.minY(), length, h));
                piece->setAnchor({0, 0});
                piece->setPosition(w + out, 0);
                break;
            case Edge::Bottom:
                piece->setCrop(eng::Rect(shown.minX(), mirrored ? 0 : margin - length, w, length));
                piece->setAnchor({0.5f, mirrored ? 0.0f : 1.0f});
                piece->setPosition(w / 2, -out);
                break;
            case Edge::Top:
                piece->setCrop(
                    eng::Rect(shown.minX(), mirrored ? H - length : H - margin, w, length));
                piece->setAnchor({0.5f, mirrored ? 1.0f : 0.0f});
                piece->setPosition(w / 2, h + out);
                break;
        }
    }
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
        if (auto* sprite = dynamic_cast<eng::Sprite*>(child)) {
            if (!hasMargins(sprite) || sprite->rotation() != 0) continue;
            // A backdrop reaches the edges of the new screen that it reached of the old.
            eng::Rect covered = coverOf(sprite);
            bool reached[std::size(kEdges)];
            bool any = false;
            for (Edge e : kEdges)
                any |= reached[static_cast<int>(e)] = pastEdge(covered, before, e) >= -kCoverSlack;
            if (!any) continue;
            revealMargins(sprite);
            for (Edge e : kEdges)
                if (reached[static_cast<int>(e)])
                    runOn(sprite, e);
                else
                    cutRun(sprite, e, 0);
        } else if (auto* shade = dynamic_cast<eng::ColorLayer*>(child)) {
            if (child->scaleX() != 1 || child->scaleY() != 1 ||
                !isScreen(child->boundingBox(), before))
                continue;
            // What stands on the shade stays where it was on the screen.
            eng::Vec2 shift = now.origin - before.origin;
            shade->setContentSize(now.size);
            shade->setPosition(shade->position() + shift);
            for (eng::Node* on : shade->children()) on->setPosition(on->position() - shift);
        }
    }
}
