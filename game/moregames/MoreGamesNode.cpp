#include "moregames/MoreGamesNode.h"

#include <utility>

#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {

// The entry's box is this many icon heights tall, so it leaves room for the title.
constexpr float kEntryHeight = 1.8f;
// The tap rectangle starts this many icon heights above the entry's origin.
constexpr float kHitOffset = 0.35f;

}  // namespace

MoreGamesNode* MoreGamesNode::createNode(eng::Sprite* icon, eng::Label* title, eng::Ref* target,
                                         Selector selector) {
    MoreGamesNode* node = eng::create<MoreGamesNode>();
    if (!node || !node->initWithSprite(icon, title, target, std::move(selector))) return nullptr;
    return node;
}

bool MoreGamesNode::initWithSprite(eng::Sprite* icon, eng::Label* title, eng::Ref* target,
                                   Selector selector) {
    callbackTarget = target;
    callbackSelector = std::move(selector);

    // The slider places entries by their lower-left corner.
    setAnchor({0, 0});
    // Sizes as drawn, after any scale the screen gave the icon.
    eng::Size iconSize = icon->boundingBox().size;
    icon->setAnchor({0, 0});
    icon->setPosition(0, 0);
    addChild(icon);
    title->setAnchor({0.5f, 1.0f});
    title->setPosition(0.5f * iconSize.width, 0);
    addChild(title);

    hitOffsetY = kHitOffset * iconSize.height;
    setContentSize({iconSize.width, kEntryHeight * iconSize.height});
    hitWidth = contentSize().width;
    hitHeight = contentSize().height;
    return true;
}

void MoreGamesNode::performSelector(eng::Ref* sender) {
    if (sender && callbackSelector && callbackTarget) callbackSelector(sender);
}

eng::Rect MoreGamesNode::tapRect() const {
    eng::Vec2 p = position();
    return {p.x, p.y + hitOffsetY, hitWidth, hitHeight};
}
