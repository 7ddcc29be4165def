#include "ui/HintBubble.h"

#include <algorithm>
#include <array>

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "ui/Layout.h"

namespace {

constexpr const char* kFont = "MarkerFelt.ttf";
constexpr float kTextSize = 12;
constexpr eng::Color3 kInk{59, 36, 23};
// Room beside the words inside the body, and the body's least stretch.
constexpr float kPadding = 16;
constexpr float kLeastStretch = 0.6f;
// The point overlaps the body's rim by this much, and the bubble keeps this far in
// from the visible edges; the tip stays this far from what it points at.
constexpr float kTailOverlap = 1.5f;
constexpr float kEdgeMargin = 3;
constexpr float kTipGap = 1;
// How far the point keeps from the body's ends, past its round corners.
constexpr float kCornerRoom = 8;
// The bob: up and back, forever.
constexpr float kBob = 2;
constexpr float kBobSeconds = 0.45f;

// TARGET's content rectangle in world space.
eng::Rect worldBox(const eng::Node* target) {
    eng::Size s = target->contentSize();
    eng::Affine toWorld = target->nodeToWorld();
    std::array<eng::Vec2, 4> corners = {toWorld.apply({0, 0}), toWorld.apply({s.width, 0}),
                                        toWorld.apply({0, s.height}),
                                        toWorld.apply({s.width, s.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (eng::Vec2 c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

bool HintBubble::init(const std::string& text, const eng::Node* target, HintSide side,
                      std::function<void()> gone) {
    whenGone = std::move(gone);
    eng::Sprite* body = eng::Sprite::create("bh_hint_bubble.png");
    eng::Sprite* tail = eng::Sprite::create("bh_hint_tail.png");
    eng::Label* words = eng::Label::create(text, kFont, kTextSize);
    words->setColor(kInk);
    eng::Size bodySize = body->contentSize();
    if (bodySize.width > 0)
        body->setScaleX(
            std::max(kLeastStretch, (words->contentSize().width + kPadding) / bodySize.width));
    float bodyW = bodySize.width * body->scaleX(), bodyH = bodySize.height;
    eng::Size tailSize = tail->contentSize();

    // Laid out in the bubble's own space, with the node at the body's centre.
    eng::Rect box = worldBox(target);
    eng::Vec2 tip, centre;
    if (side == HintSide::Above) {
        tip = {box.origin.x + box.size.width / 2, box.maxY() + kTipGap};
        centre = {tip.x, tip.y + tailSize.height - kTailOverlap + bodyH / 2};
    } else {
        tip = {box.maxX() + kTipGap, box.origin.y + box.size.height / 2};
        centre = {tip.x + tailSize.height - kTailOverlap + bodyW / 2, tip.y};
    }
    float left = orgX() + kEdgeMargin + bodyW / 2,
          right = orgX() + visW() - kEdgeMargin - bodyW / 2;
    float bottom = orgY() + kEdgeMargin + bodyH / 2;
    float top = orgY() + visH() - kEdgeMargin - bodyH / 2;
    centre.x = std::clamp(centre.x, left, std::max(left, right));
    centre.y = std::clamp(centre.y, bottom, std::max(bottom, top));
    setPosition(centre);
    addChild(body);
    addChild(words, 1);
    if (side == HintSide::Above) {
        float reach = bodyW / 2 - kCornerRoom;
        float x = std::clamp(tip.x - centre.x, -reach, reach);
        tail->setPosition(x, -bodyH / 2 - tailSize.height / 2 + kTailOverlap);
    } else {
        tail->setRotation(90);
        tail->setPosition(-bodyW / 2 - tailSize.height / 2 + kTailOverlap, 0);
    }
    addChild(tail, 1);

    runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::MoveBy::create(kBobSeconds, {0, kBob}),
                               eng::MoveBy::create(kBobSeconds, {0, -kBob})})));
    eng::TouchHandlers handlers;
    handlers.began = [this](const eng::Touch&) { return touched(); };
    setTouchHandlers(std::move(handlers));
    return true;
}

bool HintBubble::touched() {
    if (eng::Stage::instance().isPaused()) return false;
    // Kept alive past leaving its parent, to say it is gone.
    eng::RefPtr<HintBubble> self(this);
    std::function<void()> gone = std::move(whenGone);
    clearTouchHandlers();
    removeFromParent();
    if (gone) gone();
    return false;
}
